/*
 * Moves and fades a list's views with one shared spring running from 0 to 1. setPlaces builds an
 * entry with a start and an end state for each view, step writes the state in between, and settle
 * writes the end state and deletes the views that have faded out. The end of the animation, finish
 * and a change without animation all lead to settle. Entries hold their views through QPointer, so
 * a view deleted elsewhere is skipped.
 */
#include "widgets/kit/ListMotion.h"

#include "widgets/kit/PaintedLayer.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// Progress is not clamped, so an overshooting spring carries the value past its end: from 10 to 20
// at 1.1 gives 21.
int between(int from, int to, double progress)
{
    return static_cast<int>(std::lround(from + (to - from) * progress));
}

QRect between(const QRect& from, const QRect& to, double progress)
{
    return QRect(QPoint(between(from.left(), to.left(), progress), between(from.top(), to.top(), progress)),
        QSize(between(from.width(), to.width(), progress), between(from.height(), to.height(), progress)));
}

} // namespace

ListMotion::ListMotion(QWidget& host, Spring spring)
    : m_animation(new SpringAnimation(spring, this))
    , m_sight(host, [this] {
        if (!m_sight.isInSight())
            finish();
    })
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { step(value.toDouble()); });
    connect(m_animation, &QAbstractAnimation::finished, this, &ListMotion::settle);
}

ListMotion::~ListMotion()
{
    // The animation is a child object, deleted only by the QObject base destructor, after
    // m_entries is gone; it must not step any more by then.
    m_animation->stop();
}

void ListMotion::setPlaces(const QList<Place>& places, bool animated)
{
    QList<Entry> next;
    next.reserve(places.size());
    for (const Place& place : places) {
        const auto found = std::find_if(
            m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.view == place.view; });
        // A view new to the list starts at its final rectangle, with opacity going from 0 to 1.
        Entry entry {place.view, place.rect, place.rect, 0, 1, 0};
        if (found != m_entries.end()) {
            // Starting from the state drawn now keeps an interrupted motion from jumping: a view
            // that had reached opacity 0.4 goes on from 0.4 to 1. Erasing the match leaves only
            // the departed views in m_entries for the loop below.
            entry.from = place.view->geometry();
            entry.fromOpacity = entry.opacity = found->opacity;
            m_entries.erase(found);
        }
        next.append(entry);
    }
    // What is left has gone from the list: it fades out where it stands.
    for (Entry& entry : m_entries) {
        if (!entry.view)
            continue;
        entry.from = entry.to = entry.view->geometry();
        entry.fromOpacity = entry.opacity;
        entry.toOpacity = 0;
        next.append(entry);
    }
    m_entries = std::move(next);
    m_animation->stop();
    // On this path the views missing from `places` are deleted before setPlaces returns.
    if (!animated || !m_sight.isInSight()) {
        settle();
        return;
    }
    for (const Entry& entry : m_entries) {
        if (entry.view)
            entry.view->show();
    }
    // Applies the start state before the first paint, so that a new view just shown does not flash
    // at full opacity.
    step(0);
    m_animation->start();
}

bool ListMotion::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void ListMotion::finish()
{
    if (!isAnimating())
        return;
    // Stopping an animation early does not emit finished, so settle has to be called here.
    m_animation->stop();
    settle();
}

QList<QWidget*> ListMotion::leaving() const
{
    QList<QWidget*> views;
    for (const Entry& entry : m_entries) {
        if (entry.view && entry.toOpacity == 0)
            views.append(entry.view);
    }
    return views;
}

void ListMotion::step(double progress)
{
    m_progress = progress;
    // Only the opacity is held within 0 and 1; the geometry below uses the raw progress and may
    // overshoot.
    const double fade = std::clamp(progress, 0.0, 1.0);
    for (Entry& entry : m_entries) {
        if (!entry.view)
            continue;
        entry.view->setGeometry(between(entry.from, entry.to, progress));
        setOpacity(entry, entry.fromOpacity + (entry.toOpacity - entry.fromOpacity) * fade);
    }
    emit moved();
}

void ListMotion::settle()
{
    m_progress = 1;
    QList<Entry> kept;
    for (Entry& entry : m_entries) {
        if (!entry.view)
            continue;
        if (entry.toOpacity == 0) {
            delete entry.view.data();
            continue;
        }
        entry.from = entry.to;
        entry.fromOpacity = 1;
        entry.view->setGeometry(entry.to);
        setOpacity(entry, 1);
        entry.view->show();
        kept.append(entry);
    }
    m_entries = std::move(kept);
    // Sent last, when m_entries already holds just the remaining views, so a slot finds the list
    // at rest.
    emit moved();
}

void ListMotion::setOpacity(Entry& entry, double opacity)
{
    entry.opacity = opacity;
    // The view paints its fade itself: a list may lie in a view with an effect of its own (a
    // widget's rounded cut in the bar), inside which another effect cannot draw. At full opacity
    // the view draws straight, with no layer in between.
    PaintedLayer::setOpacity(*entry.view, opacity);
}

} // namespace pelvane
