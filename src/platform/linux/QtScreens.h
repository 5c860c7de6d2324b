#pragma once

#include "platform/Screens.h"

#include <QHash>
#include <QRect>
#include <utility>

class QScreen;

namespace pelvane {

class X11Monitors;

// The screens Qt knows, on any platform, each with a display number made from what identifies its
// monitor (see displayNumber()). On X11 with RandR 1.5 the screens are the monitors the server has now,
// wherever Qt's screens lag behind them (see X11Monitors): each takes what Qt knows of the screen of
// its name (maker, model, pixel ratio), and its place from the server.
class QtScreens final : public Screens {
    Q_OBJECT
public:
    explicit QtScreens(QObject* parent = nullptr);

    QList<ScreenInfo> screens() const override;

    // A screen's name: "<manufacturer> <model>" (either alone when the other is missing), else the
    // output's name.
    static QString screenName(const QString& manufacturer, const QString& model, const QString& output);
    // A screen's display number, the same whenever the same monitor is attached: made from the maker,
    // model and serial number its EDID gives, else from the name of the monitor (a monitor the user
    // defined, as a part of a wide screen, or an output without a serial number). Output ids are no
    // use: a docking station's outputs get new ones at every plug.
    static quint32 displayNumber(const QString& manufacturer, const QString& model, const QString& serial,
        const QString& name, bool isOutput);

    // Where a monitor lies in Qt's coordinates, read in the server's pixels at this pixel ratio by Qt's
    // rule (the top-left corner kept, the size scaled), and the part of it left clear of the desktop's
    // panels. Qt cuts each of its screens with the work area: that cut holds where Qt's screens
    // (`qtScreens`, each its geometry and available geometry) cover the monitor, and the monitor is
    // whole beyond them.
    struct MonitorArea {
        QRect frame;
        QRect visible;

        friend bool operator==(const MonitorArea&, const MonitorArea&) = default;
    };
    static MonitorArea monitorArea(
        const QRect& pixels, qreal ratio, const QList<std::pair<QRect, QRect>>& qtScreens);

private:
    void watch(QScreen* screen);
    void invalidate();

    X11Monitors* m_monitors = nullptr;
    mutable std::optional<QList<ScreenInfo>> m_cache;
};

} // namespace pelvane
