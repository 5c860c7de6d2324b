/*
 * Swaps one symbol for another by running a spring from 0 to 1 and reading both drawings off its
 * value. `setSymbol` keeps the old symbol as the leaving one and restarts the spring; each value
 * it reports goes out as `changed`, and the owner's repaint comes back through `paint`. Once the
 * spring rests, only the current symbol is drawn.
 */
#include "widgets/kit/SymbolTransition.h"

#include "widgets/kit/SpringValue.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/WindowConcealment.h"

#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>

namespace pelvane {

namespace {

// Scales box and glyph size together about the box's centre, so the symbol stays in place: a 20 by
// 20 box at scale 0.5 becomes 10 by 10 around the same point.
void drawScaled(QPainter& painter, const QRectF& box, const QString& symbol, const QColor& color,
    qreal pixelSize, qreal opacity, qreal scale)
{
    if (opacity <= 0 || scale <= 0)
        return;
    QColor faded = color;
    // The incoming symbol passes the raw spring value, which can exceed 1, while an alpha must
    // stay within 0 to 1.
    faded.setAlphaF(float(color.alphaF() * std::min<qreal>(opacity, 1)));
    const QSizeF size = box.size() * scale;
    Symbols::draw(painter, QRectF(box.center() - QPointF(size.width(), size.height()) / 2, size), symbol,
        faded, pixelSize * scale);
}

} // namespace

SymbolTransition::SymbolTransition(QString symbol, QWidget& view)
    : QObject(&view)
    , m_view(view)
    , m_motion(new SpringValue(replaceSpring, 1, this))
    , m_symbol(std::move(symbol))
{
    connect(m_motion, &SpringValue::valueChanged, this, &SymbolTransition::changed);
    view.installEventFilter(this);
}

bool SymbolTransition::eventFilter(QObject* watched, QEvent* event)
{
    // Out of sight nothing moves.
    if (watched == &m_view && event->type() == QEvent::Hide)
        finish();
    return QObject::eventFilter(watched, event);
}

bool SymbolTransition::isRunning() const
{
    return m_motion->isAnimating();
}

void SymbolTransition::setSymbol(QString symbol)
{
    if (symbol == m_symbol)
        return;
    // `m_leaving` keeps its text after the swap ends; `leaving` and `paint` check `isRunning`
    // before using it.
    m_leaving = std::exchange(m_symbol, std::move(symbol));
    {
        // The swap starts over from the old symbol; its frames are asked for below.
        const QSignalBlocker quiet(m_motion);
        m_motion->setTarget(0, false);
        m_motion->setTarget(1, WindowConcealment::isInSight(m_view));
    }
    emit changed();
}

const QString& SymbolTransition::leaving() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const QString none;
    return isRunning() ? m_leaving : none;
}

void SymbolTransition::finish()
{
    m_motion->finish();
}

void SymbolTransition::paint(QPainter& painter, const QRectF& box, const QColor& color, qreal pixelSize) const
{
    if (!isRunning()) {
        Symbols::draw(painter, box, m_symbol, color, pixelSize);
        return;
    }
    // The spring may pass 1 before it settles: the new symbol swells a little past its size.
    const qreal p = std::max(m_motion->value(), 0.0);
    // Halfway, at 0.5, both symbols have opacity 0.5 and scale 0.75. At 1.05 the old one stays at
    // opacity 0 and is skipped, while the new one is drawn at scale 1.025.
    const qreal gone = std::min(p, 1.0);
    drawScaled(painter, box, m_leaving, color, pixelSize, 1 - gone, 1 - (1 - smallestScale) * gone);
    drawScaled(painter, box, m_symbol, color, pixelSize, p, smallestScale + (1 - smallestScale) * p);
}

} // namespace pelvane
