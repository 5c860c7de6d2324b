/*
 * Shows gallery cards grouped by category beside a sidebar with a search field and category rows.
 * The cards and sections are built once; choosing a category or typing a search only changes what
 * is visible, through a single refilter pass that also updates the selected row. Choosing a
 * category then scrolls to its section with a spring. When the model's layout changes, a new Dock
 * edge is passed on to the existing cards.
 */
#include "widgets/gallery/WidgetGalleryView.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/gallery/FlowLayout.h"
#include "widgets/gallery/GalleryCard.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/Spring.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/TextFieldDrops.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pelvane {

namespace {

// The line between the sidebar and the widgets, a frame's width, in the separator colour of the
// appearance at each repaint.
class Divider final : public QFrame {
public:
    explicit Divider(QWidget* parent)
        : QFrame(parent)
    {
        setFrameShape(QFrame::VLine);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // One pixel wide at the middle of the frame, whatever width the layout gives it.
        painter.fillRect(QRect(width() / 2, 0, 1, height()), SystemColors::separator());
    }
};

// A row of the sidebar: a symbol in an 18-point column and a title, on a faint rounded fill while
// its category is the chosen one. The whole row takes clicks.
class SidebarRow final : public QAbstractButton {
public:
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 6;
    static constexpr int iconWidth = 18;
    static constexpr int iconSpacing = 8;
    static constexpr qreal cornerRadius = 7;
    static constexpr qreal selectedOpacity = 0.1;

    SidebarRow(const QString& title, QString symbol, QWidget* parent)
        : QAbstractButton(parent)
        , m_symbol(std::move(symbol))
    {
        setText(title);
        setAccessibleName(title);
        FocusRing::watch(this, cornerRadius);
        setFont(SystemFont::ofSize(WidgetGalleryView::titleFontSize, QFont::Normal));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setSelected(bool selected)
    {
        // Each refilter calls this on all the rows, so only those whose state changes repaint.
        if (selected == m_selected)
            return;
        m_selected = selected;
        update();
    }
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // The fixed parts add up to 8 + 8 + 18 + 8 = 42, so a title 60 wide asks for 102.
        return QSize(horizontalPadding * 2 + iconWidth + iconSpacing + metrics.horizontalAdvance(text()),
            verticalPadding * 2 + metrics.height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        if (m_selected)
            painter.fillPath(RoundedShape::rect(bounds, cornerRadius),
                SystemColors::withOpacity(SystemColors::primary(), selectedOpacity));
        const QRectF icon(horizontalPadding, 0, iconWidth, height());
        Symbols::draw(painter, icon, m_symbol, SystemColors::label(), WidgetGalleryView::titleFontSize);
        painter.setPen(SystemColors::label());
        painter.setFont(font());
        // The text starts at 8 + 18 + 8 = 34 and stops 8 short of the right edge; a longer title
        // is elided to what lies between.
        const QRectF title
            = bounds.adjusted(horizontalPadding + iconWidth + iconSpacing, 0, -horizontalPadding, 0);
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(font()).elidedText(text(), Qt::ElideRight, int(title.width())));
    }

private:
    QString m_symbol;
    bool m_selected = false;
};

} // namespace

// The edge is read before the content is built because each card takes it at construction. The
// first refilter comes last, since it touches the rows, sections and cards that makeSidebar and
// makeContent create.
WidgetGalleryView::WidgetGalleryView(DockModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_edge(model.layout().settings.edge)
    , m_scrollAnimation(new SpringAnimation(Spring {scrollResponse, scrollDamping}, this))
{
    // The accent of the whole gallery is the program's.
    QPalette tinted = palette();
    tinted.setColor(QPalette::Highlight, SystemColors::brand());
    setPalette(tinted);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeSidebar());
    layout->addWidget(new Divider(this));
    layout->addWidget(makeContent(), 1);

    // The spring runs on doubles while the scroll bar takes whole steps, so each value is rounded
    // on its way in.
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { m_scroll->verticalScrollBar()->setValue(qRound(value.toDouble())); });
    connect(&m_model, &DockModel::layoutChanged, this, &WidgetGalleryView::followEdge);
    refilter();
}

QWidget* WidgetGalleryView::makeSidebar()
{
    auto* sidebar = new QWidget(this);
    sidebar->setFixedWidth(sidebarWidth);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(sidebarPadding, sidebarPadding, sidebarPadding, sidebarPadding);
    column->setSpacing(sidebarSpacing);

    m_searchField = new QLineEdit(sidebar);
    // A card dragged across the search field never types its payload there.
    TextFieldDrops::guard(m_searchField);
    m_searchField->setPlaceholderText(Text::localized("Search widgets"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setAccessibleName(Text::localized("Search widgets"));
    // Typing and calls to setSearch meet in the same method; its comparison with the current
    // search ends the round trip.
    connect(m_searchField, &QLineEdit::textChanged, this, &WidgetGalleryView::setSearch);
    column->addWidget(m_searchField);
    column->addSpacing(searchSpacing);

    // The outer lambda captures by reference because it runs only inside this method. The click
    // handler outlives it, so it copies `value`.
    const auto addRow
        = [&](const QString& title, const QString& symbol, std::optional<WidgetCategory> value) {
              auto* row = new SidebarRow(title, symbol, sidebar);
              connect(row, &QAbstractButton::clicked, this, [this, value] { setCategory(value); });
              // An invalid QVariant marks the "All Widgets" row. sidebarRow and refilter tell it
              // by that, as the number 0 could be a real category.
              row->setProperty("category", value ? QVariant(int(*value)) : QVariant());
              m_rows << row;
              column->addWidget(row);
          };
    addRow(Text::localized("All Widgets"), QStringLiteral("square.grid.2x2"), std::nullopt);
    for (const WidgetCategory category : WidgetGallery::categories())
        addRow(title(category), symbol(category), category);
    column->addStretch(1);

    auto* hint = new QLabel(Text::localized("Click + or drag a widget onto the Dock."), sidebar);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setFont(SystemFont::ofSize(10, QFont::Normal));
    followAppearance(hint, QPalette::WindowText, &SystemColors::secondaryLabel);
    column->addWidget(hint);
    return sidebar;
}

QWidget* WidgetGalleryView::makeContent()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // No stop of its own: Tab goes from card to card, and the area scrolls to the card reached.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The content takes the viewport's width, which is what makes the flow layouts wrap; with the
    // horizontal bar off, a wider content could not be reached by a bar.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* content = new QWidget(m_scroll);
    content->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(contentPadding, contentPadding, contentPadding, contentPadding);
    stack->setSpacing(sectionSpacing);

    const QFont titleFont = SystemFont::ofSize(titleFontSize, QFont::DemiBold);
    for (const WidgetCategory category : WidgetGallery::categories()) {
        auto* section = new QWidget(content);
        auto* column = new QVBoxLayout(section);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(sectionTitleSpacing);
        auto* heading = new QLabel(title(category), section);
        heading->setTextFormat(Qt::PlainText);
        heading->setFont(titleFont);
        column->addWidget(heading);
        auto* flowed = new QWidget(section);
        auto* flow = new FlowLayout(cardSpacing, flowed);
        // The empty search asks for the category's entries unfiltered, because a card not made
        // here could never be shown by a later refilter.
        for (const GalleryEntry& entry : WidgetGallery::entries(category, {})) {
            auto* card = new GalleryCard(entry, m_edge, m_model, flowed);
            flow->addWidget(card);
            m_cards.insert(entry.id(), card);
            // This list keeps the gallery's order, which a lookup by id does not promise.
            m_cardOrder << card;
        }
        column->addWidget(flowed);
        stack->addWidget(section);
        m_sections.insert(category, section);
    }

    m_nothingFound = new QLabel(Text::localized("Nothing found."), content);
    m_nothingFound->setTextFormat(Qt::PlainText);
    m_nothingFound->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_nothingFound->setContentsMargins(0, nothingFoundTop, 0, 0);
    followAppearance(m_nothingFound, QPalette::WindowText, &SystemColors::secondaryLabel);
    stack->addWidget(m_nothingFound);
    // The stretch takes the spare height, so a few remaining sections stay at the top instead of
    // spreading out.
    stack->addStretch(1);

    m_scroll->setWidget(content);
    return m_scroll;
}

QSize WidgetGalleryView::sizeHint() const
{
    return QSize(640, 560);
}

QList<GalleryCard*> WidgetGalleryView::cards() const
{
    return m_cardOrder;
}

QAbstractButton* WidgetGalleryView::sidebarRow(std::optional<WidgetCategory> category) const
{
    for (QAbstractButton* row : m_rows) {
        const QVariant value = row->property("category");
        // The conditional covers both searches: a given category needs a valid, equal number, and
        // no category needs the invalid value. Without the validity test, an invalid value would
        // read as 0 and could match a category numbered 0.
        if (category ? value.isValid() && value.toInt() == int(*category) : !value.isValid())
            return row;
    }
    return nullptr;
}

void WidgetGalleryView::setCategory(std::optional<WidgetCategory> category)
{
    // Choosing the current category again does nothing, so it does not scroll back to the section
    // either.
    if (category == m_category)
        return;
    m_category = category;
    refilter();
    // Scrolling follows the refilter because the section's position depends on what is visible.
    // Going back to all widgets leaves the scroll position to the scroll area.
    if (m_category)
        scrollToCategory();
}

void WidgetGalleryView::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    // The new search is stored before the field is changed: setText emits textChanged at once,
    // which calls this method again, and the equality test above then returns. Stored later, the
    // nested call would run a refilter of its own.
    m_search = search;
    // When the change came from typing, the field already holds the text and is left alone, which
    // keeps the cursor where it is.
    if (m_searchField->text() != search)
        m_searchField->setText(search);
    refilter();
}

void WidgetGalleryView::refilter()
{
    m_shown = WidgetGallery::sections(m_category, m_search);
    // Cards are matched by entry id, since the sections returned are fresh values with no link to
    // the widgets.
    QSet<QString> kept;
    QSet<WidgetCategory> shownCategories;
    for (const GallerySection& section : std::as_const(m_shown)) {
        shownCategories.insert(section.category);
        for (const GalleryEntry& entry : section.entries)
            kept.insert(entry.id());
    }
    // Hiding before showing keeps a card from being laid out twice.
    for (GalleryCard* card : std::as_const(m_cardOrder))
        if (!kept.contains(card->entry().id()))
            card->hide();
    // A section without matches disappears along with its heading, so no title stands over an
    // empty space.
    for (auto at = m_sections.cbegin(); at != m_sections.cend(); ++at)
        at.value()->setVisible(shownCategories.contains(at.key()));
    for (GalleryCard* card : std::as_const(m_cardOrder))
        if (kept.contains(card->entry().id()))
            card->show();
    m_nothingFound->setVisible(m_shown.isEmpty());
    for (QAbstractButton* row : std::as_const(m_rows)) {
        const QVariant value = row->property("category");
        // The same rule as in sidebarRow: with no category chosen, just the row holding the
        // invalid value is selected.
        const bool selected
            = m_category ? value.isValid() && value.toInt() == int(*m_category) : !value.isValid();
        static_cast<SidebarRow*>(row)->setSelected(selected);
    }
}

void WidgetGalleryView::followEdge()
{
    const DockEdge edge = m_model.layout().settings.edge;
    // layoutChanged can come without a new edge, and the cards need reshaping only for that.
    if (edge == m_edge)
        return;
    m_edge = edge;
    for (GalleryCard* card : std::as_const(m_cardOrder))
        card->setEdge(edge);
}

void WidgetGalleryView::scrollToCategory()
{
    // Dereferencing the category needs one to be set; setCategory checks this before calling.
    QWidget* target = m_sections.value(*m_category);
    if (!target)
        return;
    // The section lies where the new filter puts it once the content is laid out.
    if (QLayout* layout = m_scroll->widget()->layout())
        layout->activate();
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // A section hidden by the search has no useful position, so the view goes to the top.
    // Otherwise the target is held within the bar's range: with a maximum of 400, a section at 520
    // scrolls to 400. The section is a direct child of the content, so its y is already in scroll
    // coordinates.
    const int to = std::clamp(target->isHidden() ? 0 : target->y(), bar->minimum(), bar->maximum());
    // A spring still running towards an earlier category would overwrite the position set below.
    m_scrollAnimation->stop();
    // With the view hidden or already in place there is no movement to show, so the bar is set
    // directly.
    if (!isVisible() || to == bar->value()) {
        bar->setValue(to);
        return;
    }
    // Starting from the bar's present value lets a scroll that interrupts another continue from
    // where it stopped, without a jump.
    m_scrollAnimation->setStartValue(double(bar->value()));
    m_scrollAnimation->setEndValue(double(to));
    m_scrollAnimation->start();
}

} // namespace pelvane
