#pragma once

#include "widgets/kit/Spring.h"
#include "widgets/kit/VisibilityWatch.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace pelvane {

// Moves the views of a list (placed by hand within one host) to new places along one
// spring: a view that stays glides from where it is drawn now, a view new to the list fades in at
// its place, and a view left out fades out where it stands and is then deleted. Only while the host
// is in sight; a hidden host, or one whose window is concealed, has every change land at once, and
// a motion under way lands when the host goes out of sight. Nothing runs at rest. The fade paints
// its opacity itself (`PaintedLayer`), so the views and the host may sit inside a graphics effect.
class ListMotion final : public QObject {
    Q_OBJECT
public:
    static constexpr Spring listSpring = contentSpring;

    struct Place {
        QWidget* view = nullptr;
        QRect rect;
    };

    // The host must outlive the motion (a member of the host does).
    explicit ListMotion(QWidget& host, Spring spring = listSpring);
    ~ListMotion() override;

    // Sends every view of the list to its place. A view placed before but missing from `places` is
    // taken over: the caller forgets it and the motion deletes it once it has faded out. Moves
    // along the spring when `animated` and the host is in sight, else lands at once.
    void setPlaces(const QList<Place>& places, bool animated);

    bool isAnimating() const;
    // Lands a running motion at its end: every view at its place, fully opaque, the leaving ones
    // deleted.
    void finish();
    // How far the current motion has come, 0 at its start and 1 at its end (beyond 1 while the
    // spring overshoots); 1 at rest.
    double progress() const { return m_progress; }
    // The views fading out.
    QList<QWidget*> leaving() const;

signals:
    // After every step of a motion, its last included, and after a change that landed at once.
    void moved();

private:
    struct Entry {
        QPointer<QWidget> view;
        QRect from;
        QRect to;
        double fromOpacity = 1;
        double toOpacity = 1;
        double opacity = 1;
    };

    void step(double progress);
    void settle();
    static void setOpacity(Entry& entry, double opacity);

    SpringAnimation* m_animation;
    QList<Entry> m_entries;
    double m_progress = 1;
    VisibilityWatch m_sight;
};

} // namespace pelvane
