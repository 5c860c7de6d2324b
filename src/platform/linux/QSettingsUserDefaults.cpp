#include "platform/linux/QSettingsUserDefaults.h"

#include "core/files/AtomicFile.h"
#include "core/files/SmallFile.h"
#include "core/settings/IniText.h"
#include "platform/SystemLog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvane {

QSettingsUserDefaults::QSettingsUserDefaults()
    : QSettingsUserDefaults(defaultPath())
{ }

QSettingsUserDefaults::QSettingsUserDefaults(const QString& filePath)
    : m_path(filePath)
{
    // Read by the program's own reader (only a regular file, never blocking, within a bound), and
    // parsed by QSettings from those very bytes, kept in memory: no copy in a temporary folder, which
    // may be full or unwritable. Where any step fails the file counts as unread, and is never written
    // over.
    const auto file = SmallFile::load(m_path, maximumFileSize);
    if (!file) {
        m_unreadable = file.error();
    } else if (*file) {
        ParsedFile parsed = parsedValues((*file)->bytes);
        m_values = std::move(parsed.values);
        if (parsed.problem)
            m_unreadable = Error {
                QStringLiteral("The file \"%1\" could not be read: %2").arg(m_path, *parsed.problem)};
    }
    if (m_unreadable)
        SystemLog::shared().write(
            QStringLiteral("pelvane: could not read the settings file: ") + m_unreadable->description);
}

QSettingsUserDefaults::ParsedFile QSettingsUserDefaults::parsedValues(const QByteArray& bytes)
{
    ParsedFile parsed;
    // QSettings reads only a file by its name: the bytes go to a file that lives in memory alone, named
    // through the process's own descriptors.
    const int fd = ::memfd_create("pelvane.conf", MFD_CLOEXEC);
    if (fd < 0) {
        parsed.problem = QString::fromLocal8Bit(std::strerror(errno));
        return parsed;
    }
    const auto closing = [fd, &parsed](std::optional<QString> problem) {
        ::close(fd);
        if (problem)
            parsed.problem = std::move(problem);
        return std::move(parsed);
    };
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return closing(QString::fromLocal8Bit(std::strerror(written < 0 ? errno : EIO)));
        done += written;
    }
    // QSettings keeps what it parsed by the file's name and hands it out again for that name while the
    // file's size and time of change stay the same; the descriptor's number, and with it the name, is
    // used again once closed. A time of change no earlier copy had makes it parse these bytes.
    static std::atomic<qint64> copies = 0;
    const timespec changed {time_t(++copies), 0};
    const timespec times[2] = {changed, changed};
    if (::futimens(fd, times) != 0)
        return closing(QString::fromLocal8Bit(std::strerror(errno)));
    // Without /proc that name leads nowhere, which QSettings would take for an empty file.
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
    if (!QFileInfo(name).isFile())
        return closing(QStringLiteral("its copy in memory could not be named (no /proc)"));
    std::optional<QString> problem;
    {
        // Gone before the descriptor is closed.
        const QSettings settings(name, QSettings::IniFormat);
        switch (settings.status()) {
        case QSettings::NoError:
            break;
        case QSettings::AccessError:
            problem = QStringLiteral("its copy in memory could not be read");
            break;
        case QSettings::FormatError:
            // What could be read is used; a write would lose the rest.
            problem = QStringLiteral("not all of it is in the INI form");
            break;
        }
        for (const QString& key : settings.allKeys())
            parsed.values.insert(key, settings.value(key));
    }
    return closing(problem);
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
