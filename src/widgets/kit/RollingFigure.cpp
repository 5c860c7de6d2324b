#include "widgets/kit/RollingFigure.h"

#include "widgets/kit/RollingText.h"
#include "widgets/kit/VisibilityWatch.h"
#include "widgets/kit/WindowConcealment.h"

#include <QWidget>

namespace pelvane {

RollingFigure::RollingFigure(QWidget& view)
    : m_view(view)
{ }

bool RollingFigure::replace(QString& shown, QString text, std::optional<double> value)
{
    if (value && !m_rolling) {
        m_rolling = new RollingText(&m_view);
        m_rolling->setText(shown, *value, false);
        // Only the places that roll are drawn anew.
        QObject::connect(m_rolling, &RollingText::changed, &m_view, [this] {
            const QRect changed = m_rolling->changedRect(&m_view);
            if (changed.isNull())
                m_view.update();
            else
                m_view.update(changed);
        });
        // Out of sight a roll ends at once: nothing moves that nobody sees. None starts out of sight,
        // so one coming into sight has nothing to end.
        RollingText* rolling = m_rolling;
        auto* sight = new VisibilityWatch(m_view, [rolling] { rolling->finish(); });
        sight->setParent(m_rolling);
    }
    if (m_rolling) {
        if (value)
            m_rolling->setText(text, *value, WindowConcealment::isInSight(m_view));
        else if (text != shown)
            m_rolling->setText(text, m_rolling->value(), false);
    }
    if (text == shown)
        return false;
    shown = std::move(text);
    return true;
}

} // namespace pelvane
