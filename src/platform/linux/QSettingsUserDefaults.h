#pragma once

#include "platform/SaveFailureLog.h"
#include "platform/UserDefaults.h"

#include <QSettings>

namespace pelvane {

// The defaults as an INI file in the user's XDG config folder ("pelvane/pelvane.conf" under
// $XDG_CONFIG_HOME, by default ~/.config). Every change is written through at once (atomically),
// so a value set just before the program ends is never lost. A failed write is logged.
class QSettingsUserDefaults final : public UserDefaults {
public:
    QSettingsUserDefaults();
    explicit QSettingsUserDefaults(const QString& filePath);

    static QString defaultPath();

    QString filePath() const { return m_settings.fileName(); }

    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void removeValue(const QString& key) override;

private:
    void writeThrough();

    QSettings m_settings;
    // Said once while the writes keep failing.
    SaveFailureLog m_writeFailures {QStringLiteral("the settings file")};
};

} // namespace pelvane
