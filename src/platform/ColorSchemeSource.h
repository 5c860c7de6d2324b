#pragma once

#include <QObject>

namespace pelvane {

// The desktop's preference for light or dark applications, as the desktop announces it while it
// changes. Main thread only.
class ColorSchemeSource : public QObject {
    Q_OBJECT
public:
    enum class Preference {
        // The desktop says nothing (or cannot be asked): the palette of Qt's platform theme holds.
        none,
        dark,
        light,
    };

    using QObject::QObject;

    virtual Preference preference() const = 0;

signals:
    // After every change of preference().
    void preferenceChanged();
};

} // namespace pelvane
