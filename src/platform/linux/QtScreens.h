#pragma once

#include "platform/Screens.h"

#include <QHash>

class QScreen;

namespace pelvane {

// The screens Qt knows, on any platform; the display number of a screen is its RandR output id on
// X11 and none elsewhere.
class QtScreens final : public Screens {
    Q_OBJECT
public:
    explicit QtScreens(QObject* parent = nullptr);

    QList<ScreenInfo> screens() const override;

    // A screen's name: "<manufacturer> <model>" (either alone when the other is missing), else the
    // output's name.
    static QString screenName(const QString& manufacturer, const QString& model, const QString& output);

private:
    void watch(QScreen* screen);
    void invalidate();

    mutable std::optional<QList<ScreenInfo>> m_cache;
};

} // namespace pelvane
