/*
 * Draws a clickable card for one Dock mode, with a small sketch of a screen on it. The constructor
 * stacks sketch, title and detail in a column, and these children let the mouse through, so a
 * click lands on the card itself. Two states live side by side: the button's checked flag, which a
 * click flips, and m_selected, which paintEvent reads and only setSelected changes. The owner has
 * to call setSelected after a click for the two to agree.
 */
#include "app/welcome/ModeCard.h"

#include "app/SettingsPage.h"
#include "core/Texts.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int spacing = 8;
constexpr int sketchHeight = 54;
constexpr qreal sketchRadius = 6;
constexpr qreal sketchFillOpacity = 0.06;
constexpr QSizeF ourDock(70, 7);
constexpr QSizeF systemDock(6, 32);
constexpr qreal dockInset = 6;
constexpr qreal systemDockOpacity = 0.35;
constexpr qreal titleSize = 12;
constexpr qreal detailSize = 11;
constexpr qreal selectedFillOpacity = 0.08;
constexpr qreal fillOpacity = 0.04;
constexpr qreal strokeOpacity = 0.10;

// A small screen: this program's Dock along the bottom and, when both run, the system Dock on the
// left edge.
class Sketch final : public QWidget {
public:
    // The width hint is ignored and the height is fixed, so the layout stretches the sketch across
    // the card and paintEvent places both Docks from whatever width results.
    explicit Sketch(DockMode mode, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_mode(mode)
    {
        setFixedHeight(sketchHeight);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QPainterPath screen;
        screen.addRoundedRect(box, sketchRadius, sketchRadius);
        painter.fillPath(screen, SystemColors::withOpacity(SystemColors::primary(), sketchFillOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColors::brand());
        // Placed from the bottom edge: at the sketch height of 54 the bar starts at 54 - 6 - 7 =
        // 41 and ends 6 above the bottom. Half its height as the corner radius makes the ends
        // fully round.
        const QRectF dock(
            QPointF(box.center().x() - ourDock.width() / 2, box.bottom() - dockInset - ourDock.height()),
            ourDock);
        painter.drawRoundedRect(dock, ourDock.height() / 2, ourDock.height() / 2);
        if (m_mode == DockMode::alongside) {
            painter.setBrush(SystemColors::withOpacity(SystemColors::primary(), systemDockOpacity));
            const QRectF other(
                QPointF(box.left() + dockInset, box.center().y() - systemDock.height() / 2), systemDock);
            painter.drawRoundedRect(other, systemDock.width() / 2, systemDock.width() / 2);
        }
    }

private:
    DockMode m_mode;
};

// The label is made without a parent and belongs to the card once the card's layout takes it; the
// parent argument only goes to SystemFont::ofSize.
QLabel* cardLabel(const QString& text, qreal size, QFont::Weight weight, QWidget* parent)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(SystemFont::ofSize(size, weight, parent));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    wrapToWidth(label);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A button's children would take its button text colour.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

} // namespace

// Hands back the English source text: QT_TRANSLATE_NOOP only marks it for translation, and the
// constructor looks it up with Text::localized.
const char* ModeCard::detail(DockMode mode)
{
    switch (mode) {
    case DockMode::alongside:
        return QT_TRANSLATE_NOOP("pelvane", "Both Docks stay, e.g. on different edges.");
    case DockMode::replace:
        return QT_TRANSLATE_NOOP("pelvane", "Apple’s Dock hides while pelvane runs.");
    }
    return "";
}

ModeCard::ModeCard(DockMode mode, QWidget* parent)
    : QAbstractButton(parent)
    , m_mode(mode)
{
    setText(title(mode));
    // One of two choices: read as a radio button, chosen while the card is selected.
    setCheckable(true);
    Accessibility::setRole(this, QAccessible::RadioButton);
    FocusRing::watch(this, cornerRadius);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    column->addWidget(new Sketch(mode));
    column->addWidget(cardLabel(title(mode), titleSize, QFont::DemiBold, this));
    QLabel* detailLabel = cardLabel(Text::localized(detail(mode)), detailSize, QFont::Normal, this);
    // WindowText is the role cardLabel picked, so this changed copy of the palette recolours the
    // detail and leaves the title alone.
    QPalette palette = detailLabel->palette();
    palette.setColor(QPalette::WindowText, SystemColors::secondaryLabel());
    detailLabel->setPalette(palette);
    column->addWidget(detailLabel);
    column->addStretch();
}

void ModeCard::setSelected(bool selected)
{
    // Runs before the early return because a click on a checkable button flips its checked flag
    // without touching m_selected. Clicking the selected card unchecks it; setSelected(true) then
    // checks it again although m_selected is already true.
    setChecked(selected);
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void ModeCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = m_selected ? selectedStroke : 1;
    // The stroke lies inside the card's rectangle.
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QPainterPath shape;
    // Taking half the stroke off the radius keeps the outer edge at cornerRadius: when selected,
    // the path has 12 - 1 = 11 and the stroke, 2 wide, reaches out to 12.
    shape.addRoundedRect(box, cornerRadius - stroke / 2, cornerRadius - stroke / 2);
    painter.fillPath(shape,
        SystemColors::withOpacity(SystemColors::primary(), m_selected ? selectedFillOpacity : fillOpacity));
    painter.setPen(QPen(m_selected ? SystemColors::brand()
                                   : SystemColors::withOpacity(SystemColors::primary(), strokeOpacity),
        stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    if (hasFocus()) {
        painter.setPen(QPen(SystemColors::withOpacity(SystemColors::brand(), 0.5), 1, Qt::DashLine));
        painter.drawPath(shape);
    }
}

} // namespace pelvane
