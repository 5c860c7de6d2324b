/*
 * Fades a snapshot of the view out over its new content. setKey takes the snapshot and sends a
 * spring from 0 to 1; each new value reaches step, which asks for a repaint or, from 1 on, calls
 * finish to drop the picture. An event filter on the view keeps the overlay as large as the view
 * and ends the fade when the view hides.
 */
#include "widgets/kit/KeyedCrossFade.h"

#include "widgets/kit/SpringValue.h"
#include "widgets/kit/WindowConcealment.h"

#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace pelvane {

KeyedCrossFade::KeyedCrossFade(Spring spring, QWidget& view, QWidget::RenderFlags flags)
    : QWidget(&view)
    , m_view(view)
    , m_flags(flags)
    , m_progress(new SpringValue(spring, 1, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
    view.installEventFilter(this);
    connect(m_progress, &SpringValue::valueChanged, this, &KeyedCrossFade::step);
}

bool KeyedCrossFade::isFading() const
{
    return m_progress->isAnimating();
}

void KeyedCrossFade::setKey(std::optional<QString> key)
{
    // m_keyed tells "no key given yet" from a key that is itself nullopt, so a first call with
    // nullopt still counts as the first key.
    if (m_keyed && key == m_key)
        return;
    const bool first = !m_keyed;
    m_keyed = true;
    m_key = std::move(key);
    if (first || !WindowConcealment::isInSight(m_view) || m_view.size().isEmpty()) {
        finish();
        return;
    }
    // The picture of what was shown, without a fade under way in it.
    hide();
    // The pixmap is sized in device pixels: a 100 by 40 view at ratio 2 gets 200 by 80, drawn back
    // at 100 by 40.
    const qreal ratio = m_view.devicePixelRatioF();
    QPixmap picture(m_view.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    m_view.render(&picture, QPoint(), QRegion(), m_flags);
    m_picture = std::move(picture);
    {
        // Going back to 0 is preparation, not a step of the fade, so step must not hear of it.
        const QSignalBlocker quiet(m_progress);
        m_progress->setTarget(0, false);
    }
    m_progress->setTarget(1, true);
    // If the spring did not start, no later step would clear the picture.
    if (!isFading()) {
        finish();
        return;
    }
    setGeometry(m_view.rect());
    raise();
    show();
}

void KeyedCrossFade::finish()
{
    m_progress->finish();
    m_picture = QPixmap();
    hide();
}

void KeyedCrossFade::step()
{
    // An under-damped spring passes 1 before it settles; the old picture is gone by then.
    if (m_progress->value() >= 1) {
        finish();
        return;
    }
    update();
}

void KeyedCrossFade::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setOpacity(std::clamp(1 - m_progress->value(), 0.0, 1.0));
    painter.drawPixmap(0, 0, m_picture);
}

bool KeyedCrossFade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_view) {
        if (event->type() == QEvent::Resize)
            setGeometry(m_view.rect());
        else if (event->type() == QEvent::Hide)
            finish();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelvane
