/*
 * Draws a text button with an optional leading symbol and handles its click. The base class is
 * given a lambda that calls run(), which copies the action and fetches the dismiss callback before
 * calling either, then runs the action first and the dismissal second. sizeHint() and paintEvent()
 * build on the same paddings, symbol size and gap, so a change to the layout in one must be made
 * in the other.
 */
#include "widgets/popout/PopoutButton.h"

#include "widgets/kit/PopoutDismiss.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pelvane {

// The lambda captures only `this`: the base is constructed before m_action, which is therefore
// read at click time.
PopoutButton::PopoutButton(const QString& title, std::optional<QString> systemImage, bool closes,
    std::function<void()> action, QWidget* parent)
    : HoverButton([this] { run(); }, parent)
    , m_systemImage(std::move(systemImage))
    , m_closes(closes)
    , m_action(std::move(action))
{
    setText(title);
    setFont(PopoutStyle::bodyStrong());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PopoutButton::run()
{
    // Everything is taken out first: the action may remove this button, and closing the popout
    // deletes it with the rest.
    const std::function<void()> action = m_action;
    const std::optional<PopoutDismiss> dismiss
        = m_closes ? std::optional(ViewEnvironment::value(this, dismissPopout)) : std::nullopt;
    if (action)
        action();
    if (dismiss)
        (*dismiss)();
}

QSize PopoutButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    qreal width = metrics.horizontalAdvance(text());
    if (m_systemImage)
        width += symbolSize + spacing;
    // Rounding up keeps a fractional width from clipping the title: 40.3 of text with a symbol
    // makes 40.3 + 11 + 5 = 56.3, so 57 + 16 = 73.
    return QSize(static_cast<int>(std::ceil(width)) + 2 * horizontalPadding,
        static_cast<int>(std::ceil(std::max<qreal>(metrics.height(), symbolSize))) + 2 * verticalPadding);
}

void PopoutButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = SystemColors::primary();
    // As the round buttons: a button that does nothing now reads as such.
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    else if (isHovered())
        painter.fillPath(
            RoundedShape::rect(rect(), radius), SystemColors::withOpacity(primary, hoverOpacity));
    QRectF content
        = QRectF(rect()).adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    if (m_systemImage) {
        Symbols::draw(painter, QRectF(content.left(), content.top(), symbolSize, content.height()),
            *m_systemImage, primary, symbolSize);
        // Moves the title by the same 16 that sizeHint() adds for the symbol.
        content.setLeft(content.left() + symbolSize + spacing);
    }
    painter.setPen(primary);
    painter.setFont(font());
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

} // namespace pelvane
