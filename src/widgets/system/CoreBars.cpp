/*
 * Shows loads as bars whose levels move on springs. setLoads keeps one spring per load, in the
 * same order, and a spring that moves asks for a repaint. paintEvent reads the springs and not the
 * loads, so a repaint in mid-move draws the levels in between.
 */
#include "widgets/system/CoreBars.h"

#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

constexpr Spring motion {0.6, 1};
constexpr qreal minimumLevel = 3;

} // namespace

CoreBars::CoreBars(QList<double> loads, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setLoads(std::move(loads));
}

void CoreBars::setLoads(QList<double> loads)
{
    m_loads = std::move(loads);
    // A core that comes or goes starts from its load; the others move there.
    while (m_shown.size() > m_loads.size())
        delete m_shown.takeLast();
    for (qsizetype i = 0; i < m_loads.size(); ++i) {
        if (i < m_shown.size()) {
            // A hidden widget has no motion to show, so its springs jump to the new load.
            m_shown[i]->setTarget(m_loads[i], isVisible());
        } else {
            auto* value = new SpringValue(motion, m_loads[i], this);
            connect(value, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
            m_shown.append(value);
        }
    }
    update();
}

QList<double> CoreBars::shownLoads() const
{
    QList<double> shown;
    for (const SpringValue* value : m_shown)
        shown.append(value->value());
    return shown;
}

qreal CoreBars::levelHeight(double load, qreal trackHeight)
{
    // NaN would pass through both std::min and std::max into the painted rectangle, so it counts
    // as 0. In a track 34 high, 0.5 gives 17, while 0.05 gives 1.7 and is raised to 3.
    const double limited = std::isnan(load) ? 0 : std::min(load, 1.0);
    return std::max(limited * trackHeight, minimumLevel);
}

QSize CoreBars::sizeHint() const
{
    return {int(m_loads.size() * 8), int(height)};
}

void CoreBars::paintEvent(QPaintEvent*)
{
    if (m_shown.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal count = qreal(m_shown.size());
    // The gaps come off first: 8 cores in a width of 100 get (100 - 21) / 8 = 9.875 each. Where
    // the gaps alone exceed the width, the bars get 0.
    const qreal barWidth = std::max(0.0, (width() - spacing * (count - 1)) / count);
    // The qualified call is needed because the class's own constant `height` hides the function.
    const qreal trackHeight = std::min<qreal>(height, QWidget::height());
    const qreal bottom = QWidget::height();
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        const qreal left = qreal(i) * (barWidth + spacing);
        const QRectF track(left, bottom - trackHeight, barWidth, trackHeight);
        painter.setBrush(SystemColors::withOpacity(SystemColors::primary(), trackOpacity));
        painter.drawPath(RoundedShape::rect(track, radius));
        const qreal level = levelHeight(m_shown[i]->value(), trackHeight);
        painter.setBrush(SystemColors::meterPurple());
        painter.drawPath(RoundedShape::rect(QRectF(left, bottom - level, barWidth, level), radius));
    }
}

} // namespace pelvane
