/*
 * Turns opening at login on and off by writing, reading and removing one desktop entry file.
 * Registering builds the entry's text, makes the folder, writes the file, and only then tries the
 * icon, whose failure goes to the log and not to the caller. The enabled state is read afresh from
 * the file on each call, so a change made by another program counts. Nothing is cached beyond the
 * paths, the program and the icon bytes fixed at construction.
 */
#include "platform/linux/XdgAutostartLoginItem.h"

#include "core/files/AtomicFile.h"
#include "core/files/SmallFile.h"
#include "core/text/DesktopExec.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelvane {

namespace {

// An autostart entry is a few lines; a larger file is none.
constexpr qint64 maximumEntryBytes = 1024 * 1024;

// The value of `key` in the [Desktop Entry] group; none when the group does not set it.
std::optional<QString> groupValue(const QByteArray& text, QLatin1String key)
{
    // Lines before the first group header belong to no group and are skipped.
    bool inGroup = false;
    std::optional<QString> value;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == u"[Desktop Entry]";
            continue;
        }
        if (!inGroup || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // The key must match whole after trimming, so "Hidden = true" is found while
        // "Hidden[de]=true" is not. When a key is set twice in the group, the last value wins.
        if (equals > 0 && QStringView(line).left(equals).trimmed() == key)
            value = line.mid(equals + 1).trimmed();
    }
    return value;
}

} // namespace

// The entry path is built from m_folder, not from the parameter, which has been moved from by
// then. This needs m_folder to stay declared before m_entryPath.
XdgAutostartLoginItem::XdgAutostartLoginItem(
    QString folder, QString program, QByteArray icon, QString iconThemes)
    : m_folder(std::move(folder))
    , m_entryPath(QDir(m_folder).filePath(fileName))
    , m_program(std::move(program))
    , m_icon(std::move(icon))
    , m_iconThemes(std::move(iconThemes))
{ }

XdgAutostartLoginItem::XdgAutostartLoginItem(QByteArray icon)
    : XdgAutostartLoginItem(
        defaultFolder(), QCoreApplication::applicationFilePath(), std::move(icon), defaultIconThemes())
{ }

QString XdgAutostartLoginItem::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart");
}

QString XdgAutostartLoginItem::defaultIconThemes()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/icons");
}

QString XdgAutostartLoginItem::iconPath(const QString& iconThemes)
{
    return iconThemes + QStringLiteral("/hicolor/scalable/apps/") + iconName + QStringLiteral(".svg");
}

std::optional<QString> XdgAutostartLoginItem::entryText(const QString& program)
{
    const std::optional<QString> exec = desktopExecQuoted(program);
    if (!exec)
        return std::nullopt;
    // Both values go in through one arg call, which replaces the markers in a single pass. With
    // chained calls, a program path that itself contains "%2" would have the icon's name put into
    // it.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Pelvane\n"
                          "Comment=A Dock with widgets and several Docks to switch between\n"
                          "Icon=%2\n"
                          "Exec=%1\n"
                          "Terminal=false\n")
        .arg(*exec, iconName);
}

bool XdgAutostartLoginItem::isEnabled() const
{
    // A file that cannot be read or exceeds the limit counts as not enabled.
    const auto file = SmallFile::read(m_entryPath, maximumEntryBytes);
    if (!file)
        return false;
    const QByteArray& text = file->bytes;
    if (!text.contains("[Desktop Entry]"))
        return false;
    if (groupValue(text, QLatin1String("Hidden")) == u"true")
        return false;
    // An absent key gives no value, which equals neither "true" nor "false", so an entry with
    // neither key is enabled. The comparison is exact: "False" does not switch it off.
    return groupValue(text, QLatin1String("X-GNOME-Autostart-enabled")) != u"false";
}

std::expected<void, Error> XdgAutostartLoginItem::registerItem()
{
    const auto failed = [this](const QString& reason) {
        return std::unexpected(Error {QStringLiteral("could not write %1: %2").arg(m_entryPath, reason)});
    };
    const std::optional<QString> text = entryText(m_program);
    if (!text)
        return failed(QStringLiteral("the program's path holds a control character"));
    if (!QDir().mkpath(m_folder))
        return failed(QStringLiteral("could not make the folder %1").arg(m_folder));
    if (const auto written = AtomicFile::write(m_entryPath, text->toUtf8()); !written)
        return failed(AtomicFile::reason(written.error(), m_entryPath));
    // Comes last, since by now the entry is in place and the result no longer depends on the icon.
    writeIcon();
    return {};
}

void XdgAutostartLoginItem::writeIcon() const
{
    if (m_icon.isEmpty() || m_iconThemes.isEmpty())
        return;
    const QString path = iconPath(m_iconThemes);
    // Read and written only by the program's one reader and writer: anything but a regular file there
    // (a named pipe, a device) is left as it is, and never waited on.
    const auto existing = SmallFile::read(path, m_icon.size());
    // The size of the wanted icon is limit enough for the read, because a longer file could not be
    // equal to it anyway. Equal bytes leave the file untouched.
    if (existing && existing->bytes == m_icon)
        return;
    const auto failed = [&path](const QString& reason) {
        SystemLog::shared().write(
            QStringLiteral("pelvane: could not write the icon %1: %2").arg(path, reason));
    };
    if (!QDir().mkpath(QFileInfo(path).path())) {
        failed(QStringLiteral("could not make its folder"));
        return;
    }
    if (const auto written = AtomicFile::write(path, m_icon); !written)
        failed(AtomicFile::reason(written.error(), path));
}

std::expected<void, Error> XdgAutostartLoginItem::unregisterItem()
{
    // An entry that is already gone counts as success, so unregistering twice does no harm.
    QFile file(m_entryPath);
    if (!file.exists() || file.remove())
        return {};
    return std::unexpected(
        Error {QStringLiteral("could not remove %1: %2").arg(m_entryPath, file.errorString())});
}

} // namespace pelvane
