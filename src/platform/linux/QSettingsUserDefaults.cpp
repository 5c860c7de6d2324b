#include "platform/linux/QSettingsUserDefaults.h"

#include <QStandardPaths>

namespace pelvane {

QSettingsUserDefaults::QSettingsUserDefaults()
    : QSettingsUserDefaults(defaultPath())
{ }

QSettingsUserDefaults::QSettingsUserDefaults(const QString& filePath)
    : m_settings(filePath, QSettings::IniFormat)
{ }

QString QSettingsUserDefaults::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/pelvane/pelvane.conf");
}

std::optional<QVariant> QSettingsUserDefaults::value(const QString& key) const
{
    if (!m_settings.contains(key))
        return std::nullopt;
    return m_settings.value(key);
}

void QSettingsUserDefaults::setValue(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    writeThrough();
}

void QSettingsUserDefaults::removeValue(const QString& key)
{
    m_settings.remove(key);
    writeThrough();
}

void QSettingsUserDefaults::writeThrough()
{
    m_settings.sync();
    if (m_settings.status() == QSettings::NoError)
        m_writeFailures.succeeded();
    else
        m_writeFailures.failed(m_settings.fileName(), m_settings.fileName());
}

} // namespace pelvane
