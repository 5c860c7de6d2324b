/*
 * Offers the Dock's edge as a row of small sketches that act as one radio group. The picker reads
 * and writes the edge through a binding; a click sets it, and refresh then passes the result to
 * the buttons, each of which animates between its plain and its chosen look. Keyboard focus is
 * handled by the picker, which filters its buttons' events and keeps a single tab stop: the chosen
 * edge while the focus is elsewhere, the focused sketch while it is inside.
 */
#include "app/EdgePicker.h"

#include "widgets/kit/Accessibility.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/KeyboardGroup.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace pelvane {

namespace {

constexpr qreal titleSize = 12;

// Blends each channel, opacity included, in a straight line: 0.2 to 0.6 at t = 0.5 gives 0.4. The
// caller keeps t between 0 and 1.
QColor mixed(const QColor& from, const QColor& to, double t)
{
    const auto channel = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(channel(from.redF(), to.redF())),
        float(channel(from.greenF(), to.greenF())), float(channel(from.blueF(), to.blueF())),
        float(channel(from.alphaF(), to.alphaF())));
}

} // namespace

EdgeButton::EdgeButton(DockEdge edge, QWidget* parent)
    : QAbstractButton(parent)
    , m_edge(edge)
    , m_selection(new SpringValue(contentSpring, 0, this))
{
    setText(title(edge));
    setAccessibleName(title(edge));
    // Needed for setSelected, as setChecked does nothing on a button that is not checkable.
    setCheckable(true);
    Accessibility::setRole(this, QAccessible::RadioButton);
    FocusRing::watch(this, backgroundRadius);
    setCursor(Qt::PointingHandCursor);
    setFont(SystemFont::ofSize(titleSize, QFont::Normal, this));
    connect(m_selection, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
}

void EdgeButton::setSelected(bool selected)
{
    // Comes before the early return on purpose. A click toggles a checkable button by itself, so
    // clicking the chosen sketch unchecks it while m_selected stays true; this line checks it
    // again.
    setChecked(selected);
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_selection->setTarget(selected ? 1 : 0, isVisible());
    update();
}

double EdgeButton::selection() const
{
    return m_selection->value();
}

// Wide enough for the sketch or the title, whichever is wider, with padding on both sides.
QSize EdgeButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const qreal width = std::max(screenSize.width(), qreal(metrics.horizontalAdvance(text())));
    const qreal height = screenSize.height() + spacing + metrics.height();
    return QSizeF(width + 2 * padding, height + 2 * padding).toSize();
}

void EdgeButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A spring can swing past its target; the clamp keeps the colours in range and the line
    // between 1 and 2 wide.
    const double t = std::clamp(selection(), 0.0, 1.0);
    const QColor primary = SystemColors::primary();
    const QColor secondary = SystemColors::secondaryLabel();

    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), backgroundRadius, backgroundRadius);
    painter.fillPath(background, SystemColors::withOpacity(primary, selectedFillOpacity * t));

    const QFontMetrics metrics(font());
    // The same sum as in sizeHint, so at the hinted height the content sits about one padding
    // below the top; extra height is split evenly.
    const qreal contentHeight = screenSize.height() + spacing + metrics.height();
    const qreal top = (height() - contentHeight) / 2;
    const QRectF screen(QPointF((width() - screenSize.width()) / 2, top), screenSize);

    // The outline lies inside the sketch's bounds.
    const qreal lineWidth = 1 + t;
    const QColor outline
        = mixed(SystemColors::withOpacity(secondary, unselectedOutlineOpacity), SystemColors::brand(), t);
    painter.setPen(QPen(outline, lineWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen paints half its width on either side of the path. At t = 1 the line is 2 wide, so the
    // path moves in by 1 and the outer edge meets the bounds; the corner radius shrinks by the
    // same amount to keep the outer corner's shape.
    const qreal half = lineWidth / 2;
    painter.drawRoundedRect(
        screen.adjusted(half, half, -half, -half), screenRadius - half, screenRadius - half);

    QRectF dock;
    // An edge without a case leaves the rectangle empty, and no Dock is drawn in the sketch.
    switch (m_edge) {
    case DockEdge::bottom:
        dock = QRectF(QPointF(screen.center().x() - bottomDock.width() / 2,
                          screen.bottom() - dockInset - bottomDock.height()),
            bottomDock);
        break;
    case DockEdge::left:
        dock = QRectF(
            QPointF(screen.left() + dockInset, screen.center().y() - sideDock.height() / 2), sideDock);
        break;
    case DockEdge::right:
        dock = QRectF(QPointF(screen.right() - dockInset - sideDock.width(),
                          screen.center().y() - sideDock.height() / 2),
            sideDock);
        break;
    }
    QPainterPath capsule;
    // Half the shorter side rounds the ends fully, for the lying and the standing Dock alike.
    const qreal radius = std::min(dock.width(), dock.height()) / 2;
    capsule.addRoundedRect(dock, radius, radius);
    painter.fillPath(capsule, mixed(secondary, SystemColors::brand(), t));

    painter.setPen(mixed(secondary, primary, t));
    const QRectF titleRect(0, screen.bottom() + spacing, width(), metrics.height());
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
}

EdgePicker::EdgePicker(Binding<DockEdge> edge, QWidget* parent)
    : QWidget(parent)
    , m_edge(std::move(edge))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    layout->setSpacing(buttonSpacing);
    layout->addStretch();
    // The order on screen, which is also the order in m_buttons that the arrow keys step through.
    for (const DockEdge edge : {DockEdge::left, DockEdge::bottom, DockEdge::right}) {
        auto* button = new EdgeButton(edge);
        connect(button, &QAbstractButton::clicked, this, [this, button, edge] {
            // Where the group has the focus, it goes along to the chosen sketch, as the ring shows
            // which one the keys act on; the other sketches take no focus from a click themselves.
            const bool focused = hasFocusInside();
            // The edge is written first and read back by refresh, so the sketches show what the
            // binding holds afterwards.
            m_edge.set(edge);
            refresh();
            if (focused && !button->hasFocus()) {
                // While the focus is inside, refresh leaves the tab stop alone, so it is moved
                // here together with the focus.
                setTabStop(button);
                button->setFocus(Qt::MouseFocusReason);
            }
        });
        layout->addWidget(button);
        // Brings the button's key presses and focus changes to eventFilter before the button
        // handles them.
        button->installEventFilter(this);
        m_buttons << button;
    }
    layout->addStretch();
    // Only now are all buttons in the list, so the selection and the tab stop can be set.
    refresh();
}

void EdgePicker::refresh()
{
    const DockEdge chosen = m_edge.get();
    for (EdgeButton* button : m_buttons)
        button->setSelected(button->edge() == chosen);
    // With the focus inside, the stop stays on the focused sketch, even if the edge is changed
    // from elsewhere.
    if (!hasFocusInside())
        setTabStop(button(chosen));
}

bool EdgePicker::hasFocusInside() const
{
    // No focus, or a focus on another kind of widget, casts to null, which the list does not hold.
    // When focus passes between two sketches, Qt already names the new one as FocusOut arrives, so
    // the group does not count as left.
    return m_buttons.contains(qobject_cast<EdgeButton*>(QApplication::focusWidget()));
}

void EdgePicker::setTabStop(EdgeButton* stop)
{
    // With none chosen (an edge this picker does not offer) the stop is the first.
    KeyboardGroup::setTabStop(m_buttons, m_buttons.indexOf(stop));
}

bool EdgePicker::eventFilter(QObject* watched, QEvent* event)
{
    const qsizetype index = m_buttons.indexOf(qobject_cast<EdgeButton*>(watched));
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // One row, so Up and Down go as Left and Right do left to right.
        const auto step = KeyboardGroup::step(
            key->key(), key->modifiers(), layoutDirection(), index, m_buttons.size(), m_buttons.size());
        // Keys that give no step go on to the button, which is how Space still reaches it.
        if (step) {
            // The arrows only move the focus along the group, holding at its ends; Space chooses.
            setTabStop(m_buttons.at(step->index));
            m_buttons.at(step->index)->setFocus(step->reason);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !hasFocusInside()) {
        // Leaving the group, the next Tab into it lands on the chosen edge again.
        setTabStop(button(m_edge.get()));
    }
    return QWidget::eventFilter(watched, event);
}

// Null when no sketch stands for the edge; setTabStop accepts that, but other callers have to
// check.
EdgeButton* EdgePicker::button(DockEdge edge) const
{
    for (EdgeButton* button : m_buttons) {
        if (button->edge() == edge)
            return button;
    }
    return nullptr;
}

} // namespace pelvane
