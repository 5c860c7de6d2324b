#pragma once

#include "widgets/kit/VisibilityWatch.h"

#include <QObject>

class QAbstractAnimation;
class QWidget;

namespace pelvane {

// Pauses a view's running animation (a pulse, a turning indicator) while the view is out of sight,
// hidden or in a concealed window (a Dock faded out), and resumes it when the view is back: nobody
// sees those frames, so none is asked of the frame clock. Made as a child of the animation, which
// must belong to the view.
class PausedOutOfSight final : public QObject {
    Q_OBJECT
public:
    PausedOutOfSight(QWidget& view, QAbstractAnimation& animation);

private:
    void follow();

    QAbstractAnimation& m_animation;
    VisibilityWatch m_sight;
};

} // namespace pelvane
