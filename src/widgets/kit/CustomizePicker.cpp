/*
 * Builds a settings row whose button opens a menu of titles and shows the chosen one. Picking an
 * entry passes its index to the subclass through choose(), and refresh() then asks selectedIndex()
 * what to mark and show, so the display follows the bound value rather than the click. Titles,
 * menu actions and the subclass's options share one order, and an index must mean the same entry
 * in all three.
 */
#include "widgets/kit/CustomizePicker.h"

#include "widgets/kit/PopoutStyle.h"

#include <QActionGroup>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

namespace pelvane {

namespace {

// Menus and buttons read "&" as a keyboard mnemonic; titles are shown exactly as given.
QString literal(QString title)
{
    return title.replace(u'&', QStringLiteral("&&"));
}

// The menu button: its title at the leading side and the arrow after it, each in a place of its own.
// The style would draw the arrow into the title's trailing corner, over its last word.
class PickerButton final : public QToolButton {
public:
    QSize sizeHint() const override
    {
        // Room for the gap and the arrow on top of the style's own size: a base width of 60 with
        // an arrow side of 8 gives 60 + 8 + 8 = 76.
        QSize size = QToolButton::sizeHint();
        size.rwidth() += CustomizePickerBase::arrowGap + arrowSide();
        return size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QString title = option.text;
        option.text.clear();
        // With the text and the menu flag cleared, the style draws the button's frame alone; title
        // and arrow are placed by hand below.
        option.features.setFlag(QStyleOptionToolButton::HasMenu, false);
        painter.drawComplexControl(QStyle::CC_ToolButton, option);

        const QRect inner
            = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this);
        // The padding the style leaves on each side of the title. A base width of 60 around a
        // title of 44 gives 8, used before the title and after the arrow.
        const int margin
            = (QToolButton::sizeHint().width() - fontMetrics().size(Qt::TextShowMnemonic, title).width()) / 2;
        QRect arrow(0, 0, arrowSide(), arrowSide());
        arrow.moveCenter(inner.center());
        arrow.moveRight(inner.right() - std::max(0, margin));
        QRect text = inner.adjusted(std::max(0, margin), 0, 0, 0);
        text.setRight(arrow.left() - CustomizePickerBase::arrowGap);
        // The rectangles above are worked out for left to right; this mirrors both in a
        // right-to-left layout.
        text = QStyle::visualRect(layoutDirection(), rect(), text);
        arrow = QStyle::visualRect(layoutDirection(), rect(), arrow);
        painter.drawItemText(text, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
            isEnabled(), title, QPalette::ButtonText);
        QStyleOption arrowOption;
        arrowOption.initFrom(this);
        arrowOption.rect = arrow;
        painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrowOption);
    }

private:
    int arrowSide() const { return std::max(6, fontMetrics().height() / 2); }
};

} // namespace

CustomizePickerBase::CustomizePickerBase(const QString& label, const QStringList& titles, QWidget* parent)
    : CustomizeRow(label, new PickerButton, parent)
    , m_titles(titles)
{
    QToolButton* picker = button();
    picker->setPopupMode(QToolButton::InstantPopup);
    picker->setToolButtonStyle(Qt::ToolButtonTextOnly);
    picker->setFont(PopoutStyle::body());
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    picker->setAccessibleName(label);
    picker->setMenu(new QMenu(picker));
    // No refresh() here: selectedIndex() is still pure virtual during this constructor, so the
    // derived class refreshes once its choice is built.
    fillMenu();
}

void CustomizePickerBase::fillMenu()
{
    QMenu* menu = button()->menu();
    menu->clear();
    delete m_marks;
    // The current option carries the menu's radio mark; none when the value is in no option.
    m_marks = new QActionGroup(menu);
    // Unlike plain exclusivity, this lets refresh() clear the last mark when the value matches no
    // option.
    m_marks->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (qsizetype i = 0; i < m_titles.size(); ++i) {
        QAction* action = menu->addAction(literal(m_titles[i]));
        action->setCheckable(true);
        m_marks->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] {
            choose(i);
            // Clicking the entry already marked would uncheck it; reading the value again puts the
            // mark back.
            refresh();
        });
    }
}

void CustomizePickerBase::replaceTitles(const QStringList& titles)
{
    m_titles = titles;
    // The menu must hold the new entries before refresh() marks one by its index.
    fillMenu();
    refresh();
}

void CustomizePickerBase::setTitles(const QStringList& titles)
{
    Q_ASSERT(titles.size() == m_titles.size());
    if (titles == m_titles)
        return;
    m_titles = titles;
    // Only the texts change: the actions stay, and with them the index each one passes to
    // choose().
    const QList<QAction*> actions = button()->menu()->actions();
    for (qsizetype i = 0; i < actions.size() && i < titles.size(); ++i)
        actions[i]->setText(literal(titles[i]));
    refresh();
}

QToolButton* CustomizePickerBase::button() const
{
    return static_cast<QToolButton*>(control());
}

QString CustomizePickerBase::shownTitle() const
{
    const std::optional<qsizetype> selected = selectedIndex();
    return selected ? m_titles[*selected] : QString();
}

void CustomizePickerBase::refresh()
{
    const std::optional<qsizetype> selected = selectedIndex();
    const QList<QAction*> actions = button()->menu()->actions();
    // setChecked() does not emit triggered, so marking never calls choose(). An empty `selected`
    // equals no index and clears every mark.
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(selected == i);
    button()->setText(literal(shownTitle()));
    button()->adjustSize();
}

} // namespace pelvane
