#include "widgets/storage/SpringCrossFade.h"

#include "widgets/kit/PaintedLayer.h"
#include "widgets/kit/SpringValue.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

void setOpacity(QWidget* view, double opacity)
{
    // The view paints its fade itself: the popout page may be drawn through an effect of its own.
    // Back at 1 it draws straight again, with no layer in between.
    if (view)
        PaintedLayer::setOpacity(*view, opacity);
}

} // namespace

SpringCrossFade::SpringCrossFade(Spring spring, QWidget* parent)
    : QWidget(parent)
    , m_progress(new SpringValue(spring, 1, this))
{
    connect(m_progress, &SpringValue::valueChanged, this, &SpringCrossFade::step);
}

void SpringCrossFade::setCurrent(QWidget* view, bool animated)
{
    m_fromHeight = height();
    delete m_leaving;
    m_leaving = m_current;
    m_current = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    // The old view only fades away: its buttons take no more clicks.
    if (m_leaving) {
        m_leaving->setEnabled(false);
        m_leaving->lower();
    }
    m_progress->setTarget(0, false);
    m_progress->setTarget(1, animated && isVisible());
    step();
}

bool SpringCrossFade::isAnimating() const
{
    return m_progress->isAnimating();
}

void SpringCrossFade::finish()
{
    m_progress->finish();
}

int SpringCrossFade::currentHeight() const
{
    return m_current ? m_current->sizeHint().height() : 0;
}

QSize SpringCrossFade::sizeHint() const
{
    const int width = m_current ? m_current->sizeHint().width() : 0;
    if (!isAnimating())
        return QSize(width, currentHeight());
    const double p = m_progress->value();
    return QSize(width, std::max(0, int(std::lround(m_fromHeight + (currentHeight() - m_fromHeight) * p))));
}

QSize SpringCrossFade::minimumSizeHint() const
{
    return QSize(m_current ? m_current->minimumSizeHint().width() : 0, sizeHint().height());
}

void SpringCrossFade::step()
{
    const double p = std::clamp(m_progress->value(), 0.0, 1.0);
    setOpacity(m_current, p);
    // An under-damped spring passes 1 before it settles; the old view is fully faded out by then.
    if (p >= 1) {
        delete m_leaving;
        m_leaving = nullptr;
    } else {
        setOpacity(m_leaving, 1 - p);
    }
    updateGeometry();
    place();
}

bool SpringCrossFade::event(QEvent* event)
{
    // A held view that changes its size hint asks its parent, which has no layout, to lay out anew.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void SpringCrossFade::resizeEvent(QResizeEvent*)
{
    place();
}

void SpringCrossFade::place()
{
    for (QWidget* view : {m_leaving.data(), m_current.data()}) {
        if (view)
            view->setGeometry(0, 0, width(), view->sizeHint().height());
    }
}

} // namespace pelvane
