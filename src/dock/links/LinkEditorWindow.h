#pragma once

#include "core/items/DockItem.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace pelvane {

class DockModel;
class Foreground;

// The one "Edit Link" window. Opening it for a link closes an open one first, without saving; each
// opening brings the application to the front once and each close lets it go once. Main thread.
class LinkEditorWindow {
public:
    LinkEditorWindow() = delete;

    static void show(const DockItem& item, DockModel& model);
    // The open window, or none.
    static QWidget* window();
    // Called when the window closes, however it closes.
    static void didClose();

    // Hears the window's close and reports it.
    class WindowDelegate final : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;
    };

private:
    static inline QPointer<QWidget> s_window;
    static inline QPointer<WindowDelegate> s_delegate;
    static inline Foreground* s_foreground = nullptr;
};

} // namespace pelvane
