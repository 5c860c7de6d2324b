#pragma once

#include "platform/Screens.h"

#include <QHash>

class QScreen;

namespace pelvane {

// The screens Qt knows, on any platform, each with a display number made from what identifies its
// monitor (see displayNumber()).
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

private:
    void watch(QScreen* screen);
    void invalidate();

    mutable std::optional<QList<ScreenInfo>> m_cache;
};

} // namespace pelvane
