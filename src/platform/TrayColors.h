#pragma once

#include <QColor>
#include <QObject>
#include <optional>

namespace pelvane {

// What the desktop's system tray states of the icons it shows: the colour it draws symbols in, so
// that they read on its own background. Main thread only.
class TrayColors : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The tray's colour for symbols; none where there is no tray or it states none.
    virtual std::optional<QColor> foreground() const = 0;

signals:
    // foreground() has changed: another tray took over, or the tray changed its colours.
    void changed();
};

} // namespace pelvane
