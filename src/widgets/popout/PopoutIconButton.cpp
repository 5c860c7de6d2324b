/*
 * Paints a fixed-size disc with a centred symbol, both chosen by the hover state at paint time,
 * and leaves clicks to the base class, which receives the action directly.
 */
#include "widgets/popout/PopoutIconButton.h"

#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

namespace pelvane {

PopoutIconButton::PopoutIconButton(
    QString symbol, const QString& help, std::function<void()> action, QWidget* parent)
    : HoverButton(std::move(action), parent)
    , m_symbol(std::move(symbol))
{
    setToolTip(help);
    // The button has no text of its own, so assistive tools get the tool tip's words as its name.
    setAccessibleName(help);
    setFixedSize(diameter, diameter);
    setRound(true);
}

QSize PopoutIconButton::sizeHint() const
{
    return QSize(diameter, diameter);
}

void PopoutIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = SystemColors::primary();
    // Without this the disc would be outlined in the painter's default pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColors::withOpacity(primary, isHovered() ? hoveredDiscOpacity : discOpacity));
    painter.drawEllipse(QRectF(rect()));
    Symbols::draw(
        painter, rect(), m_symbol, isHovered() ? primary : SystemColors::secondaryLabel(), symbolSize);
}

} // namespace pelvane
