/*
 * Builds the settings form out of nested vertical layouts: a page stacks sections, and a section
 * stacks an optional header, a rounded box of rows, widgets added below and a footer. Each row is
 * wrapped in a padded holder that remembers the divider above it, which is how a row and its line
 * are later shown or hidden together. Colours that depend on the appearance are bound through
 * followAppearance or read while painting. The page has a fixed width, and its height hint is
 * worked out from that width.
 */
#include "app/SettingsPage.h"

#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int pageMargin = 20;
constexpr int sectionSpacing = 16;
constexpr int boxRadius = 8;
constexpr int rowPaddingX = 12;
constexpr int rowPaddingY = 7;
// Height of a row's content without its padding: a holder is at least 22 + 2 * 7 = 36 pixels high.
constexpr int rowMinimumHeight = 22;
constexpr int captionSpacing = 5;
constexpr qreal boxFillOpacity = 0.05;
constexpr qreal boxBorderOpacity = 0.10;
constexpr qreal headerSize = 13;
constexpr qreal footerSize = 12;
// Name of the dynamic property that links a row's holder to its divider; addRow writes it and
// setRowShown reads it.
constexpr const char* dividerProperty = "pelvaneDivider";

// The rounded box behind a section's rows.
class SectionBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The one-pixel pen is centred on the path, so the path is inset by half a pixel. In a box
        // 100 wide it runs from 0.5 to 99.5, and the border fills whole pixels at the edges
        // instead of being cut off.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), boxRadius, boxRadius);
        painter.fillPath(shape, SystemColors::withOpacity(SystemColors::primary(), boxFillOpacity));
        painter.setPen(QPen(SystemColors::withOpacity(SystemColors::primary(), boxBorderOpacity), 1));
        painter.drawPath(shape);
    }
};

} // namespace

SettingsSwitch::SettingsSwitch(Binding<bool> isOn, QWidget* parent)
    : PopoutSwitch(std::move(isOn), parent)
{ }

// Dims the switch while it is disabled. Qt also sends EnabledChange when a parent's state changes
// the switch's own, so disabling a whole row dims it too.
void SettingsSwitch::changeEvent(QEvent* event)
{
    PopoutSwitch::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    if (isEnabled()) {
        // Removing the effect also deletes it, so nothing has to be kept for the next change.
        setGraphicsEffect(nullptr);
    } else {
        auto* dimmed = new QGraphicsOpacityEffect(this);
        dimmed->setOpacity(disabledOpacity);
        setGraphicsEffect(dimmed);
    }
}

// Lets the label take whatever width its layout gives and wrap there: the Ignored policy keeps a
// long text from demanding width of its own.
void wrapToWidth(QLabel* label)
{
    label->setWordWrap(true);
    // The label's height follows its width only while the policy says so: setting a policy afresh
    // would drop that.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
}

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text, so that markup characters in the text are shown as they are.
    label->setTextFormat(Qt::PlainText);
    followAppearance(label, QPalette::WindowText, &SystemColors::secondaryLabel);
    return label;
}

QFrame* SettingsSection::divider()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    // The line is simply its background: without the automatic fill the Window colour set below
    // would not be painted.
    line->setAutoFillBackground(true);
    followAppearance(line, QPalette::Window, &SystemColors::separator);
    return line;
}

SettingsSection::SettingsSection(const QString& header, QWidget* parent)
    : QWidget(parent)
    , m_box(new SectionBox)
    , m_rows(new QVBoxLayout(m_box))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(captionSpacing);
    if (!header.isEmpty()) {
        m_header = new QLabel(header);
        m_header->setTextFormat(Qt::PlainText);
        m_header->setFont(SystemFont::ofSize(headerSize, QFont::DemiBold, this));
        layout->addWidget(m_header);
    }
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // Hidden until addRow puts in the first row, so a section without rows shows no empty box.
    m_box->hide();
    layout->addWidget(m_box);
}

// Puts a divider before every row but the first: rows A, B and C give A, line, B, line, C. The
// holder of A stores a null divider.
void SettingsSection::addRow(QWidget* row)
{
    QFrame* line = nullptr;
    if (m_rows->count() > 0) {
        line = divider();
        m_rows->addWidget(line);
    }
    auto* holder = new QWidget;
    // Stored as a plain QObject pointer, the type setRowShown asks the property for; the two have
    // to stay alike.
    holder->setProperty(dividerProperty, QVariant::fromValue(static_cast<QObject*>(line)));
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(rowPaddingX, rowPaddingY, rowPaddingX, rowPaddingY);
    layout->addWidget(row);
    holder->setMinimumHeight(rowMinimumHeight + 2 * rowPaddingY);
    m_rows->addWidget(holder);
    m_box->show();
}

// Finds the holder as the row's parent, so it needs the widget that was given to addRow. For a
// labelled row that is the one addLabeledRow returned, not the control.
void SettingsSection::setRowShown(QWidget* row, bool shown)
{
    QWidget* holder = row->parentWidget();
    if (!holder)
        return;
    holder->setVisible(shown);
    if (auto* line = qobject_cast<QWidget*>(holder->property(dividerProperty).value<QObject*>()))
        line->setVisible(shown);
}

void SettingsSection::addBelow(QWidget* widget)
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Keeps the footer last. With header, box and footer the footer's index is 2: the new widget
    // goes in at 2 and the footer moves to 3. Without a footer the widget is appended.
    const int footerIndex = m_footer ? column->indexOf(m_footer) : -1;
    column->insertWidget(footerIndex >= 0 ? footerIndex : column->count(), widget);
}

QWidget* SettingsSection::addLabeledRow(const QString& label, QWidget* control)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(label);
    text->setTextFormat(Qt::PlainText);
    text->setBuddy(control);
    layout->addWidget(text);
    layout->addStretch();
    layout->addWidget(control);
    // The control, and the parts of a compound one that carry no text of their own, are called by
    // the row's label.
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(label);
    // The search goes through all descendants, but only those present now: a slider or combo box
    // added to the control afterwards gets no name here. Names already set are kept.
    for (QWidget* part : control->findChildren<QWidget*>()) {
        const bool untitled = qobject_cast<QAbstractSlider*>(part) || qobject_cast<QComboBox*>(part);
        if (untitled && part->accessibleName().isEmpty())
            part->setAccessibleName(label);
    }
    addRow(row);
    return row;
}

// Made on first use, so a section that never asks for a footer has no empty label taking up
// spacing. It starts without text, which the caller sets.
QLabel* SettingsSection::footer()
{
    if (!m_footer) {
        m_footer = secondaryLabel(QString());
        m_footer->setFont(SystemFont::ofSize(footerSize, QFont::Normal, this));
        m_footer->setWordWrap(true);
        m_footer->setContentsMargins(rowPaddingX, 0, rowPaddingX, 0);
        static_cast<QVBoxLayout*>(layout())->addWidget(m_footer);
    }
    return m_footer;
}

SettingsPage::SettingsPage(QWidget* parent)
    : QWidget(parent)
    , m_sections(new QVBoxLayout(this))
{
    // The controls of the form take the brand colour.
    QPalette palette = this->palette();
    // Set on the page because child widgets inherit these palette roles.
    palette.setColor(QPalette::Highlight, SystemColors::brand());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(palette);
    setFixedWidth(pageWidth);
    setMinimumHeight(minimumPageHeight);
    m_sections->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
    m_sections->setSpacing(sectionSpacing);
    // Has to be in place before the first section, as addSection inserts at count() - 1: with two
    // sections and the stretch the count is 3, and a third section goes in at index 2.
    m_sections->addStretch();
}

SettingsSection* SettingsPage::addSection(const QString& header)
{
    auto* section = new SettingsSection(header);
    // Before the stretch that keeps the sections at the top.
    m_sections->insertWidget(m_sections->count() - 1, section);
    return section;
}

// Wrapped labels grow taller as they get narrower, so the height is asked for at the page's real
// width. A layout with nothing that depends on width answers -1, and its ordinary size hint is
// used instead. The result is never below minimumPageHeight.
QSize SettingsPage::sizeHint() const
{
    const int height = m_sections->heightForWidth(pageWidth);
    return {pageWidth, std::max(minimumPageHeight, height > 0 ? height : m_sections->sizeHint().height())};
}

} // namespace pelvane
