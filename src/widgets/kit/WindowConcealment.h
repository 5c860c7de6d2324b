#pragma once

#include <QObject>

class QWidget;

namespace pelvane {

// Whether a window is out of sight while it stays shown: the Dock's window hides by fading to
// nothing beyond the screen edge, so Qt still counts it and everything in it as visible. The
// window says so here and the views inside watch it, to stop what only the eye needs.
class WindowConcealment final : public QObject {
    Q_OBJECT
public:
    // The flag of `window`, made on first use and owned by the window.
    static WindowConcealment& of(QWidget& window);
    // True when `view`'s window has said it is concealed.
    static bool isConcealed(const QWidget& view);
    // True when `view` is shown and its window is not concealed: when a change to it can be seen
    // moving.
    static bool isInSight(const QWidget& view);

    bool isConcealed() const { return m_concealed; }
    void setConcealed(bool concealed);

signals:
    void concealedChanged();

private:
    using QObject::QObject;

    bool m_concealed = false;
};

} // namespace pelvane
