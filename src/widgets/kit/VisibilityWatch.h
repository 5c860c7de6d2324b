#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace pelvane {

// Whether a view is in sight: shown, and its window not concealed. Told by the view's show and hide
// events (a window the window manager unmaps hides its views without making them invisible to Qt)
// and by its window's concealment; calls `onChange` whenever the answer changes.
class VisibilityWatch final : public QObject {
    Q_OBJECT
public:
    // Watches `view`, which must outlive it (a member of the view does).
    VisibilityWatch(QWidget& view, std::function<void()> onChange);
    ~VisibilityWatch() override;

    bool isInSight() const { return m_inSight; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void follow();

    QWidget& m_view;
    std::function<void()> m_onChange;
    bool m_shown = false;
    bool m_inSight = false;
    QMetaObject::Connection m_concealment;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace pelvane
