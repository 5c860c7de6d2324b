/*
 * Draws a countdown as a ring, a symbol and two texts, all taken from one Face that the subclass
 * computes in faceAt(). Once watch() has given the timeline a countdown, its ticks and changes
 * call refresh(), which stores the new face and copies it into the child widgets. contextChanged()
 * sizes the parts and then refreshes them.
 */
#include "widgets/time/CountdownTile.h"

#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/GlyphStack.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/time/CountdownTimeline.h"

namespace pelvane {

CountdownTile::CountdownTile(WidgetContext context, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_symbol(new SymbolView({}, 0))
    , m_ring(new GlyphRing(1, {}, 0, m_symbol))
    , m_readout(new WidgetReadout(this->context(), {}, QString(), Qt::AlignLeading))
    , m_stack(new GlyphStack(this->context(), m_ring, m_readout, m_card))
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (DockModel* model = this->context().model)
        m_timeline = new CountdownTimeline(*this, model->clock(), model->scheduler(), [this] { refresh(); });
}

bool CountdownTile::isTicking() const
{
    return m_timeline && m_timeline->isTicking();
}

void CountdownTile::watch(CountdownState* state)
{
    if (m_timeline)
        m_timeline->setState(state);
}

void CountdownTile::refresh()
{
    // A redraw between ticks, as after a new context, uses the timeline's last date, so the time
    // shown does not move early.
    m_face = faceAt(m_timeline ? m_timeline->date() : SystemClock().now());
    m_ring->setProgress(m_face.progress);
    m_ring->setTint(m_face.tint);
    m_symbol->setSymbol(m_face.symbol);
    m_readout->setTitle(m_face.title);
    m_readout->setCaption(m_face.caption);
}

void CountdownTile::contextChanged()
{
    const WidgetContext& c = context();
    // A reference height of 100 gives a ring of 62 and a symbol of 16.12 (0.26 * 62).
    const qreal ring = ringShare * c.referenceHeight();
    m_ring->setRingSize(ring);
    m_symbol->setPixelSize(symbolShare * ring);
    m_stack->setContext(c);
    m_readout->setContext(c);
    refresh();
    // New padding moves the stack even when the widget keeps its size, and Qt sends no resize
    // event then.
    resizeEvent(nullptr);
}

void CountdownTile::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    m_stack->setGeometry(QRectF(rect()).marginsRemoved(context().padding()).toRect());
}

} // namespace pelvane
