/*
 * Builds the form that edits one link and writes it back to the model on Save. The constructor
 * reads the item once to fill the fields and pick the starting icon mode; after that a change of
 * mode, symbol, address or model layout leads to update(), which sets the prompt, the Save button,
 * the visible page and the checked cell from the current state. The mode picker and the symbol
 * grid are keyboard groups: eventFilter() moves focus inside them, and update() puts their Tab
 * stop back on the chosen entry. save() hands name, address and icon to the model and then
 * dismisses the window.
 */
#include "dock/links/LinkEditor.h"

#include "core/Texts.h"
#include "core/favicons/Favicon.h"
#include "core/items/ItemSettingKeys.h"
#include "core/items/LinkIconChoice.h"
#include "core/text/SpacesAndTabs.h"
#include "model/DockModel.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/KeyboardGroup.h"
#include "widgets/kit/PopoutSegments.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pelvane {

namespace {

// Shared by the painted tile and the focus ring, so that the ring follows the tile's corners.
constexpr qreal cellRadius = 7;
constexpr qreal unselectedOpacity = 0.06;
constexpr int gridRowSpacing = 6;
constexpr int gridInset = 4;
constexpr int rowInset = 20;

// One symbol of the grid: white on a blue gradient when chosen, else in the primary colour on a
// faint tile.
class SymbolCell final : public QAbstractButton {
public:
    SymbolCell(QString name, QWidget* parent)
        : QAbstractButton(parent)
        , m_name(std::move(name))
    {
        setFixedSize(LinkEditor::cellSize, LinkEditor::cellSize);
        setCheckable(true);
        setToolTip(m_name);
        setAccessibleName(m_name);
        // One symbol of sixteen: read as a radio button, one Tab stop for the grid (see LinkEditor).
        Accessibility::setRole(this, QAccessible::RadioButton);
        FocusRing::watch(this, cellRadius);
    }
    const QString& name() const { return m_name; }

protected:
    // The colours are fetched at paint time, so a repaint after an appearance change uses the
    // current ones. The checked state alone decides between the two looks; update() keeps it in
    // step with the chosen symbol.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        QPainterPath tile;
        tile.addRoundedRect(box, cellRadius, cellRadius);
        if (isChecked()) {
            const QColor blue = SystemColors::blue();
            QLinearGradient gradient(box.topLeft(), box.bottomLeft());
            // The gradient runs from top to bottom: lighter(115) makes the upper edge 15 %
            // brighter than the system blue at the lower edge.
            gradient.setColorAt(0, blue.lighter(115));
            gradient.setColorAt(1, blue);
            painter.fillPath(tile, gradient);
        } else {
            QColor faint = SystemColors::primary();
            faint.setAlphaF(unselectedOpacity);
            painter.fillPath(tile, faint);
        }
        Symbols::draw(painter, box, m_name, isChecked() ? QColor(Qt::white) : SystemColors::primary(),
            LinkEditor::symbolPixelSize);
    }

private:
    QString m_name;
};

} // namespace

std::optional<QString> LinkEditor::parsedURL(const QString& address)
{
    QString text = trimmedSpacesAndTabs(address).toString();
    if (text.isEmpty())
        return std::nullopt;
    // The test is for "://" rather than for a scheme, because QUrl would read "localhost:8080" as
    // scheme "localhost" with path "8080". With the prefix it becomes host and port.
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return text;
}

LinkEditor::LinkEditor(DockItem item, DockModel& model, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_model(model)
    , m_dismiss(std::move(dismiss))
{
    QString name;
    QString address;
    // An item of another kind leaves both fields empty, and the empty address then keeps Save
    // disabled.
    if (m_item.kind.is(DockItem::Kind::Case::link)) {
        name = m_item.kind.linkTitle.value_or(QString());
        address = m_item.kind.url;
    }
    const LinkIconChoice choice(m_item);
    // A custom image wins over a symbol. The symbol is filled in for all three modes, with the
    // globe as fallback, so that the Symbol page has a chosen cell when the user switches to it.
    if (m_item.settings.contains(itemSettingKeys::icon)) {
        m_mode = LinkIconMode::custom;
        m_symbol = choice.symbol.value_or(QStringLiteral("globe"));
    } else if (choice.symbol) {
        m_mode = LinkIconMode::symbol;
        m_symbol = *choice.symbol;
    } else {
        m_mode = LinkIconMode::favicon;
        m_symbol = QStringLiteral("globe");
    }

    // Child widgets inherit this palette, so selected text in the fields takes the brand colour.
    QPalette tinted = palette();
    tinted.setColor(QPalette::Highlight, SystemColors::brand());
    setPalette(tinted);

    auto* form = new QWidget(this);
    form->setFixedSize(formWidth, formHeight);
    auto* fields = new QFormLayout(form);
    m_name = new QLineEdit(name, form);
    m_address = new QLineEdit(address, form);
    fields->addRow(Text::localized("Name"), m_name);
    fields->addRow(Text::localized("URL"), m_address);

    // One choice of three, read as a group of radio buttons called "Icon": Tab stops once in it, on
    // the chosen mode; the arrows move along it and Space chooses.
    m_modePicker = new PopoutSegments<LinkIconMode>(
        {
            {LinkIconMode::favicon, Text::localized("Website Icon")},
            {LinkIconMode::symbol, Text::localized("Symbol")},
            {LinkIconMode::custom, Text::localized("Custom Image")},
        },
        {[this] { return m_mode; }, [this](LinkIconMode mode) { setMode(mode); }}, SystemColors::brand(),
        form);
    m_modePicker->setAccessibleName(Text::localized("Icon"));
    Accessibility::setRole(m_modePicker, QAccessible::Grouping);
    // modeButton() and update() index m_modes by the enum's value, so the segments have to come in
    // the enum's order: favicon 0, symbol 1, custom 2. The event filter gives the segments their
    // arrow keys.
    for (PopoutSegment* segment : m_modePicker->segments()) {
        segment->installEventFilter(this);
        m_modes.append(segment);
    }
    fields->addRow(Text::localized("Icon"), m_modePicker);

    // Pages are added in the order of LinkIconMode, since update() uses int(m_mode) as the page
    // index: the note is 0, the grid 1 and the image button 2. A new mode needs its page at the
    // matching place.
    m_pages = new QStackedWidget(form);
    auto* note
        = new QLabel(Text::localized("Loaded from the website. Links without one show a globe."), m_pages);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    followAppearance(note, QPalette::WindowText, &SystemColors::secondaryLabel);
    m_pages->addWidget(note);

    m_grid = new QWidget(m_pages);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, gridInset, 0, gridInset);
    grid->setVerticalSpacing(gridRowSpacing);
    grid->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QStringList& names = LinkIconChoice::symbols();
    constexpr int columns = symbolColumns;
    for (int column = 0; column < columns; ++column)
        grid->setColumnMinimumWidth(column, columnWidth);
    for (qsizetype index = 0; index < names.size(); ++index) {
        auto* cell = new SymbolCell(names.at(index), m_grid);
        cell->installEventFilter(this);
        // A click on the cell already chosen unchecks it, as with any checkable button outside an
        // exclusive group. setSymbol() then runs update(), which checks it again, so the grid
        // keeps its choice.
        connect(cell, &QAbstractButton::clicked, this, [this, cell] { setSymbol(cell->name()); });
        // Filled row by row: with 8 columns, index 10 lands in row 10 / 8 = 1, column 10 % 8 = 2.
        grid->addWidget(cell, int(index / columns), int(index % columns), Qt::AlignCenter);
    }
    m_pages->addWidget(m_grid);

    auto* imagePage = new QWidget(m_pages);
    auto* imageRow = new QFormLayout(imagePage);
    imageRow->setContentsMargins(0, 0, 0, 0);
    m_image = new QPushButton(imagePage);
    m_image->setAutoDefault(false);
    connect(m_image, &QPushButton::clicked, this, [this] {
        // The chosen image is copied and set at once, whether or not the form is saved.
        m_model.chooseIcon(m_item.id);
        update();
    });
    imageRow->addRow(Text::localized("Image"), m_image);
    m_pages->addWidget(imagePage);
    fields->addRow(m_pages);

    m_cancel = new QPushButton(Text::localized("Cancel"), this);
    m_cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_dismiss(); });
    m_save = new QPushButton(Text::localized("Save"), this);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &LinkEditor::save);
    // Return saves from the text fields too, and only while Save is enabled.
    for (QLineEdit* field : {m_name, m_address})
        connect(field, &QLineEdit::returnPressed, m_save, &QPushButton::click);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(rowInset, 0, rowInset, rowInset);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(form);
    stack->addLayout(buttons);
    // The widget takes the layout's size hint and cannot be resized by hand.
    stack->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_address, &QLineEdit::textChanged, this, &LinkEditor::update);
    // The form follows the live model: a custom image chosen elsewhere renames its button.
    connect(&m_model, &DockModel::layoutChanged, this, &LinkEditor::update);
    // The first refresh has to wait until here, because update() dereferences the fields, the
    // pages, the picker and the buttons created above.
    update();
}

// Gives null for a mode without a segment, as QList::value() does for an index out of range.
QAbstractButton* LinkEditor::modeButton(LinkIconMode mode) const
{
    return m_modes.value(qsizetype(mode));
}

std::optional<QString> LinkEditor::parsedURL() const
{
    return parsedURL(m_address->text());
}

// Follows the address while it is typed, through update(). An address that does not parse, or one
// without a stored host, falls back to the word "Name".
QString LinkEditor::placeholder() const
{
    if (const auto url = parsedURL()) {
        if (auto host = Favicon::storedHost(*url))
            return *host;
    }
    return Text::localized("Name");
}

// Looks the item up by id on every call, because the model may have changed it since the editor
// opened, for instance through the image chooser. An item no longer among the layout's items falls
// back to the copy taken at opening.
DockItem LinkEditor::current() const
{
    for (const DockItem& item : m_model.layout().items()) {
        if (item.id == m_item.id)
            return item;
    }
    return m_item;
}

// Changes the form alone. The model learns of the mode in save(), so switching to another mode and
// cancelling leaves a custom image in place.
void LinkEditor::setMode(LinkIconMode mode)
{
    m_mode = mode;
    update();
}

// A name that is not in the grid is kept as well: no cell is checked then, and the symbol's index
// is -1 when update() sets the Tab stop.
void LinkEditor::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    update();
}

// Hides QWidget::update(), so an unqualified call in this class refreshes the form's contents
// instead of asking for a repaint. It may run at any time after construction and as often as
// needed, since it derives everything from the members, the fields and the model.
void LinkEditor::update()
{
    m_name->setPlaceholderText(placeholder());
    m_save->setEnabled(parsedURL().has_value());
    m_pages->setCurrentIndex(int(m_mode));
    m_image->setText(current().settings.contains(itemSettingKeys::icon) ? Text::localized("Change Image…")
                                                                        : Text::localized("Choose Image…"));
    m_modePicker->refresh();
    // The cells are gathered in the order they were created, which is the order of
    // LinkIconChoice::symbols(). That is why an index into the symbols also serves as an index
    // into this list.
    QList<QAbstractButton*> cells;
    for (auto* cell : m_grid->findChildren<SymbolCell*>()) {
        cell->setChecked(cell->name() == m_symbol);
        cells << cell;
    }
    // Leaving a group, the next Tab into it lands on what is chosen (with nothing chosen, the first).
    QWidget* focus = QApplication::focusWidget();
    if (!cells.contains(focus))
        KeyboardGroup::setTabStop(cells, qsizetype(LinkIconChoice::symbols().indexOf(m_symbol)));
    if (!m_modes.contains(focus))
        KeyboardGroup::setTabStop(m_modes, qsizetype(m_mode));
}

// Serves both groups. It starts with the mode segments, which form a single row because the column
// count is the group's size, and turns to the grid with its 8 columns when the watched object is
// not a segment.
bool LinkEditor::eventFilter(QObject* watched, QEvent* event)
{
    QList<QAbstractButton*> group = m_modes;
    int columns = int(group.size());
    if (!group.contains(watched)) {
        group.clear();
        for (auto* cell : m_grid->findChildren<SymbolCell*>())
            group << cell;
        columns = symbolColumns;
    }
    // The cast serves only to compare pointers. An object in neither group gives -1 and is left to
    // the base class.
    const qsizetype index = group.indexOf(static_cast<QAbstractButton*>(watched));
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto step = KeyboardGroup::step(
            key->key(), key->modifiers(), layoutDirection(), index, group.size(), columns);
        if (step) {
            // The arrows only move the keyboard along the group, stopping at its ends; Space chooses.
            if (step->index != index) {
                KeyboardGroup::setTabStop(group, step->index);
                group.at(step->index)->setFocus(step->reason);
            }
            // A key that step() recognises is consumed even at the end of the group, where the
            // index stays the same, so it does not reach other handlers.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Moves the Tab stop back to the chosen entry in a group that focus has left; update()
        // leaves the group that still holds focus alone.
        update();
    }
    return QWidget::eventFilter(watched, event);
}

// All values are taken from the form before or between the model calls, and the dismissal comes
// last because it closes the window that holds this form. A blank name is passed as no title.
void LinkEditor::save()
{
    const auto url = parsedURL();
    if (!url)
        return;
    const QString title = trimmedSpacesAndTabs(m_name->text()).toString();
    const std::optional<QString> icon
        = m_mode == LinkIconMode::symbol ? std::optional(m_symbol) : std::nullopt;
    // Outside custom mode the image setting goes, since a remaining one would make the editor open
    // in custom mode again. In custom mode the image was already stored by the chooser, so nothing
    // is done for it here.
    if (m_mode != LinkIconMode::custom)
        m_model.resetIcon(m_item.id);
    m_model.updateLink(m_item.id, *url, title.isEmpty() ? std::nullopt : std::optional(title), icon);
    m_dismiss();
}

} // namespace pelvane
