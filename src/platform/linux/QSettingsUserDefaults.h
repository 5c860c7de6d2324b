#pragma once

#include "platform/SaveFailureLog.h"
#include "platform/UserDefaults.h"

#include <QMap>

namespace pelvane {

// The defaults as an INI file in QSettings' form in the user's XDG config folder
// ("pelvane/pelvane.conf" under $XDG_CONFIG_HOME, by default ~/.config). The file is read once;
// every change writes it whole at once, through the program's one checked writer, so a value set
// just before the program ends is never lost and a full disk never cuts the file short. A write that
// fails keeps the value in memory for the next one and is logged.
class QSettingsUserDefaults final : public UserDefaults {
public:
    QSettingsUserDefaults();
    explicit QSettingsUserDefaults(const QString& filePath);

    static QString defaultPath();

    QString filePath() const { return m_path; }

    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void removeValue(const QString& key) override;

private:
    void writeThrough();

    QString m_path;
    QMap<QString, QVariant> m_values;
    // Said once while the writes keep failing.
    SaveFailureLog m_writeFailures {QStringLiteral("the settings file")};
};

} // namespace pelvane
