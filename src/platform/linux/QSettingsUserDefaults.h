#pragma once

#include "platform/SaveFailureLog.h"
#include "platform/UserDefaults.h"

#include <QMap>

#include <optional>

namespace pelvane {

// The defaults as an INI file in QSettings' form in the user's XDG config folder
// ("pelvane/pelvane.conf" under $XDG_CONFIG_HOME, by default ~/.config). The file is read once;
// every change writes it whole at once, through the program's one checked writer, so a value set
// just before the program ends is never lost and a full disk never cuts the file short. A write that
// fails keeps the value in memory for the next one and is logged. A file that cannot be read (no regular
// file, too large, not in the INI form, or a step of reading it failed) is said in the log and never
// written over; the values then live in memory.
class QSettingsUserDefaults final : public UserDefaults {
public:
    QSettingsUserDefaults();
    explicit QSettingsUserDefaults(const QString& filePath);

    static QString defaultPath();
    // A larger file is no settings file of this program, and is not read.
    static constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

    QString filePath() const { return m_path; }

    // The values of a settings file's bytes as QSettings reads them, and why not all of them could be
    // read, when not.
    struct ParsedFile {
        QMap<QString, QVariant> values;
        std::optional<QString> problem;
    };
    static ParsedFile parsedValues(const QByteArray& bytes);

    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void removeValue(const QString& key) override;

private:
    void writeThrough();

    QString m_path;
    QMap<QString, QVariant> m_values;
    // Why the file could not be read, when it could not.
    std::optional<Error> m_unreadable;
    // Said once while the writes keep failing.
    SaveFailureLog m_writeFailures {QStringLiteral("the settings file")};
};

} // namespace pelvane
