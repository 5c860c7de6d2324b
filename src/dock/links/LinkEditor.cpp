#include "dock/links/LinkEditor.h"

#include "core/Texts.h"
#include "core/favicons/Favicon.h"
#include "core/items/ItemSettingKeys.h"
#include "core/items/LinkIconChoice.h"
#include "core/text/SpacesAndTabs.h"
#include "model/DockModel.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelvane {

namespace {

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
    }
    const QString& name() const { return m_name; }

protected:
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
    if (m_item.kind.is(DockItem::Kind::Case::link)) {
        name = m_item.kind.linkTitle.value_or(QString());
        address = m_item.kind.url;
    }
    const LinkIconChoice choice(m_item);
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

    auto* picker = new QWidget(form);
    auto* segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    auto* group = new QButtonGroup(picker);
    // In the order of LinkIconMode.
    for (const QString& title :
        {Text::localized("Website Icon"), Text::localized("Symbol"), Text::localized("Custom Image")}) {
        auto* segment = new QToolButton(picker);
        segment->setText(title);
        segment->setCheckable(true);
        segment->setAutoRaise(false);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(segment, int(m_modes.size()));
        segments->addWidget(segment);
        m_modes.append(segment);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { setMode(LinkIconMode(id)); });
    fields->addRow(Text::localized("Icon"), picker);

    m_pages = new QStackedWidget(form);
    auto* note
        = new QLabel(Text::localized("Loaded from the website. Links without one show a globe."), m_pages);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette secondary = note->palette();
    secondary.setColor(QPalette::WindowText, SystemColors::secondaryLabel());
    note->setPalette(secondary);
    m_pages->addWidget(note);

    m_grid = new QWidget(m_pages);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, gridInset, 0, gridInset);
    grid->setVerticalSpacing(gridRowSpacing);
    grid->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QStringList& names = LinkIconChoice::symbols();
    constexpr int columns = 8;
    for (int column = 0; column < columns; ++column)
        grid->setColumnMinimumWidth(column, columnWidth);
    for (qsizetype index = 0; index < names.size(); ++index) {
        auto* cell = new SymbolCell(names.at(index), m_grid);
        connect(cell, &QAbstractButton::clicked, this, [this, cell] { setSymbol(cell->name()); });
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
    stack->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_address, &QLineEdit::textChanged, this, &LinkEditor::update);
    // The form follows the live model: a custom image chosen elsewhere renames its button.
    connect(&m_model, &DockModel::layoutChanged, this, &LinkEditor::update);
    update();
}

QAbstractButton* LinkEditor::modeButton(LinkIconMode mode) const
{
    return m_modes.value(qsizetype(mode));
}

std::optional<QString> LinkEditor::parsedURL() const
{
    return parsedURL(m_address->text());
}

QString LinkEditor::placeholder() const
{
    if (const auto url = parsedURL()) {
        if (auto host = Favicon::storedHost(*url))
            return *host;
    }
    return Text::localized("Name");
}

DockItem LinkEditor::current() const
{
    for (const DockItem& item : m_model.layout().items()) {
        if (item.id == m_item.id)
            return item;
    }
    return m_item;
}

void LinkEditor::setMode(LinkIconMode mode)
{
    m_mode = mode;
    update();
}

void LinkEditor::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    update();
}

void LinkEditor::update()
{
    m_name->setPlaceholderText(placeholder());
    m_save->setEnabled(parsedURL().has_value());
    for (qsizetype index = 0; index < m_modes.size(); ++index)
        m_modes.at(index)->setChecked(index == qsizetype(m_mode));
    m_pages->setCurrentIndex(int(m_mode));
    m_image->setText(current().settings.contains(itemSettingKeys::icon) ? Text::localized("Change Image…")
                                                                        : Text::localized("Choose Image…"));
    for (auto* cell : m_grid->findChildren<SymbolCell*>())
        cell->setChecked(cell->name() == m_symbol);
}

void LinkEditor::save()
{
    const auto url = parsedURL();
    if (!url)
        return;
    const QString title = trimmedSpacesAndTabs(m_name->text()).toString();
    const std::optional<QString> icon
        = m_mode == LinkIconMode::symbol ? std::optional(m_symbol) : std::nullopt;
    if (m_mode != LinkIconMode::custom)
        m_model.resetIcon(m_item.id);
    m_model.updateLink(m_item.id, *url, title.isEmpty() ? std::nullopt : std::optional(title), icon);
    m_dismiss();
}

} // namespace pelvane
