#include "platform/linux/QSettingsUserDefaults.h"

#include "core/files/AtomicFile.h"
#include "core/settings/IniText.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace pelvane {

QSettingsUserDefaults::QSettingsUserDefaults()
    : QSettingsUserDefaults(defaultPath())
{ }

QSettingsUserDefaults::QSettingsUserDefaults(const QString& filePath)
    : m_path(filePath)
{
    const QSettings file(m_path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        m_values.insert(key, file.value(key));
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
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_writeFailures.note(
            std::unexpected(Error {QStringLiteral("The folder \"%1\" could not be created.").arg(folder)}));
        return;
    }
    m_writeFailures.note(AtomicFile::write(m_path, iniText(m_values)));
}

} // namespace pelvane
