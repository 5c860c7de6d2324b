#pragma once

#include <QColor>
#include <QObject>
#include <optional>

namespace pelvane {

// What the desktop's system tray tells of the icons it shows: the colour it states for symbols, so
// that they read on its own background, and, where it states none, the colour it shows behind the
// program's icon. Main thread only.
class TrayColors : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The tray's colour for symbols; none where there is no tray or it states none.
    virtual std::optional<QColor> foreground() const = 0;
    // The colour of the tray around the program's icon, as the screen shows it; none while the icon is
    // not shown in a tray, or where that cannot be read.
    virtual std::optional<QColor> background() const = 0;
    // Reads the background again, where nothing tells of its change (the desktop's colours changed).
    virtual void refresh() { }

signals:
    // foreground() or background() has changed: another tray took over, the tray changed its colours,
    // or the icon was put into a tray or moved in it.
    void changed();
};

} // namespace pelvane
