#include "platform/linux/QSettingsUserDefaults.h"

#include "core/files/AtomicFile.h"
#include "core/files/SmallFile.h"
#include "core/settings/IniText.h"
#include "platform/SystemLog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace pelvane {

QSettingsUserDefaults::QSettingsUserDefaults()
    : QSettingsUserDefaults(defaultPath())
{ }

QSettingsUserDefaults::QSettingsUserDefaults(const QString& filePath)
    : m_path(filePath)
{
    // Read by the program's own reader (only a regular file, never blocking, within a bound), and
    // parsed by QSettings from a private copy.
    const auto file = SmallFile::load(m_path, maximumFileSize);
    if (!file) {
        m_unreadable = file.error();
        SystemLog::shared().write(
            QStringLiteral("pelvane: could not read the settings file: ") + file.error().description);
        return;
    }
    if (!*file)
        return;
    QTemporaryFile copy;
    if (!copy.open() || copy.write((*file)->bytes) != (*file)->bytes.size() || !copy.flush())
        return;
    const QSettings settings(copy.fileName(), QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        m_values.insert(key, settings.value(key));
}

QString QSettingsUserDefaults::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/pelvane/pelvane.conf");
}

std::optional<QVariant> QSettingsUserDefaults::value(const QString& key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.cend())
        return std::nullopt;
    return *found;
}

void QSettingsUserDefaults::setValue(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    writeThrough();
}

void QSettingsUserDefaults::removeValue(const QString& key)
{
    if (m_values.remove(key) == 0)
        return;
    writeThrough();
}

void QSettingsUserDefaults::writeThrough()
{
    // A file that could not be read is never written over: what it holds would be lost.
    if (m_unreadable) {
        m_writeFailures.note(std::unexpected(*m_unreadable));
        return;
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_writeFailures.note(
            std::unexpected(Error {QStringLiteral("The folder \"%1\" could not be created.").arg(folder)}));
        return;
    }
    m_writeFailures.note(AtomicFile::write(m_path, iniText(m_values)));
}

} // namespace pelvane
