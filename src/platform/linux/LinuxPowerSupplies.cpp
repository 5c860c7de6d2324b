/*
 * Reads power supplies and the machine's product name from sysfs, beneath a root folder that can
 * be replaced. names lists the supplies, and attribute takes one of those names with the name of a
 * file in its folder. No state is kept besides the paths, so each call sees the current values.
 */
#include "platform/linux/LinuxPowerSupplies.h"

#include "core/files/SmallFile.h"
#include "platform/SharedInstance.h"

#include <QFile>
#include <QSysInfo>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace pelvane {

namespace {

// An attribute is a line of text; sysfs never gives more than a page.
constexpr std::size_t largestAttribute = 4096;

} // namespace

PowerSupplies& PowerSupplies::shared()
{
    return SharedInstance<PowerSupplies>::get<LinuxPowerSupplies>();
}

void PowerSupplies::setShared(PowerSupplies* supplies)
{
    SharedInstance<PowerSupplies>::install(supplies);
}

LinuxPowerSupplies::LinuxPowerSupplies(const QString& root)
    : m_root(QFile::encodeName(root))
{
    // The paths below are joined as plain bytes, so the root must end in a slash: /tmp/x gives
    // /tmp/x/sys/class/power_supply/, and an empty root becomes /.
    if (!m_root.endsWith('/'))
        m_root.append('/');
    m_folder = m_root + "sys/class/power_supply/";
}

QString LinuxPowerSupplies::machineName()
{
    static constexpr std::array<const char*, 8> placeholders {"System Product Name", "To Be Filled By O.E.M.",
        "To be filled by O.E.M.", "Default string", "Not Specified", "Not Applicable", "System Name", "None"};
    if (const auto file = SmallFile::read(
            QFile::decodeName(m_root + "sys/class/dmi/id/product_name"), qint64(largestAttribute))) {
        const QString product = QString::fromUtf8(file->bytes).simplified();
        // The whole name is compared, ignoring case, so a product that merely contains "None" is
        // kept. A placeholder, an empty name or an unreadable file leads to the host name.
        const bool placeholder = std::ranges::any_of(placeholders, [&product](const char* text) {
            return product.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
        });
        if (!product.isEmpty() && !placeholder)
            return product;
    }
    return QSysInfo::machineHostName();
}

QStringList LinuxPowerSupplies::names()
{
    QStringList names;
    DIR* dir = opendir(m_folder.constData());
    // A folder that cannot be opened gives the same empty list as one without supplies.
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(QFile::decodeName(name));
    }
    closedir(dir);
    // Folder order is not defined, so sorting keeps the result stable. The order is by character:
    // BAT10 comes before BAT2.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QString> LinuxPowerSupplies::attribute(const QString& supply, const QString& name)
{
    // Each argument must be a single path component; a slash would reach into another folder.
    if (supply.contains(u'/') || name.contains(u'/'))
        return std::nullopt;
    const QByteArray path = m_folder + QFile::encodeName(supply) + '/' + QFile::encodeName(name);
    // Opened by the program's one reader: only a regular file, never blocking.
    const auto opened = SmallFile::openRegular(path);
    if (!opened || !*opened)
        return std::nullopt;
    // The descriptor is this method's to close, so there is no return between here and the close.
    const int fd = **opened;
    std::array<char, largestAttribute> buffer;
    std::size_t length = 0;
    bool failed = false;
    // One read may deliver only part of the text, so reading goes on until the end, an error or a
    // full buffer. An interrupted read is tried again.
    while (length < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + length, buffer.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failed = true;
        if (got <= 0)
            break;
        length += std::size_t(got);
    }
    ::close(fd);
    // Text read before an error is discarded rather than passed on as a complete value. An empty
    // file, by contrast, gives an empty string.
    if (failed)
        return std::nullopt;
    QString text = QString::fromUtf8(buffer.data(), qsizetype(length));
    // Just the one closing newline goes; other white space in the value is kept.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace pelvane
