#include "widgets/kit/RollingFigure.h"

#include "widgets/kit/RollingText.h"
#include "widgets/kit/WindowConcealment.h"

#include <QWidget>

namespace pelvane {

RollingFigure::RollingFigure(QWidget& view)
    : m_view(view)
{ }

void RollingFigure::setText(const QString& text)
{
    if (m_rolling)
        m_rolling->setText(text, m_rolling->value(), false);
}

void RollingFigure::setNumericText(const QString& shown, const QString& text, double value)
{
    if (!m_rolling) {
        m_rolling = new RollingText(&m_view);
        m_rolling->setText(shown, value, false);
        QObject::connect(m_rolling, &RollingText::changed, &m_view, qOverload<>(&QWidget::update));
    }
    m_rolling->setText(text, value, WindowConcealment::isInSight(m_view));
}

} // namespace pelvane
