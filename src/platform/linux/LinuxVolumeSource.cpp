/*
 * Turns the kernel's mount table into a list of storage volumes with names, capacities and an
 * internal-disk flag. The table is parsed into mounts, filtered by type, source and mount point,
 * and reduced to one mount for each device; only then are the file systems asked for their space
 * and the links under dev and sys for labels and disk details. The mount table, device links and
 * default file system calls are resolved below the root folder, while mount points keep the form
 * the table gives them. Space and folder checks go through two replaceable functions.
 */
#include "platform/linux/LinuxVolumeSource.h"

#include "core/FileURL.h"
#include "core/files/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <limits>

namespace pelvane {

namespace {

// A system file of one value; the table of mounts, which a machine with many containers makes long.
constexpr qint64 largestAttribute = 4096;
constexpr qint64 largestMountTable = 16 * 1024 * 1024;

// Octal escapes of the mount list: "\040" for a space, "\011", "\012", "\134".
QByteArray unescapeOctal(const QByteArray& field)
{
    // Decoding is a single pass, so an escaped backslash cannot start a new escape: "\134040"
    // gives "\040" as text, not a space. In "My\040Disk" the digits 040 are 32, a space, and the
    // loop resumes at "D". A backslash without three octal digits after it, or with a value over
    // 255, is copied as it stands.
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = false;
            const int value = digits.toInt(&ok, 8);
            if (ok && digits.size() == 3 && value < 256) {
                out += char(value);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// Hexadecimal escapes of udev's link names: "\x20" for a space.
QByteArray unescapeHex(const QByteArray& name)
{
    // Works on bytes because a label's UTF-8 character can span several escapes: "\xc3\xa9" must
    // become two adjacent bytes before the caller decodes them into one character.
    QByteArray out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            bool ok = false;
            const int value = name.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out += char(value);
                i += 3;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

bool isAtOrUnder(const QByteArray& path, const char* folder)
{
    // The added slash keeps the match to whole path components: "/snap" covers "/snap/app" but not
    // "/snapshots".
    const QByteArray prefix(folder);
    return path == prefix || path.startsWith(prefix + '/');
}

qint64 bytes(unsigned long long blocks, unsigned long long blockSize)
{
    // Dividing first tests for overflow without causing it. A product beyond the qint64 range is
    // capped at its maximum rather than wrapping to a negative or small size.
    constexpr auto most = static_cast<unsigned long long>(std::numeric_limits<qint64>::max());
    if (blockSize != 0 && blocks > most / blockSize)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(blocks * blockSize);
}

LinuxVolumeSource::FileSystems realFileSystems(const QString& root)
{
    // Mount points begin with a slash, so the root "/" becomes an empty prefix and "/home" stays
    // "/home"; with the root "/tmp/tree" it becomes "/tmp/tree/home". The lambdas hold their own
    // copy, as they outlive this call.
    const QByteArray prefix = QFile::encodeName(root == u"/" ? QString() : root);
    return {
        .isFolder =
            [prefix](const QByteArray& mountPoint) {
                struct stat info { };
                return stat((prefix + mountPoint).constData(), &info) == 0 && S_ISDIR(info.st_mode);
            },
        .space = [prefix](const QByteArray& mountPoint) -> std::optional<LinuxVolumeSource::Space> {
            struct statvfs info { };
            if (statvfs((prefix + mountPoint).constData(), &info) != 0)
                return std::nullopt;
            // Both counts are in units of f_frsize, not f_bsize. f_bavail leaves out the blocks
            // reserved for privileged processes, so available can be less than total minus used.
            return LinuxVolumeSource::Space {
                bytes(info.f_blocks, info.f_frsize), bytes(info.f_bavail, info.f_frsize)};
        },
    };
}

// What the devices under <root>/dev and <root>/sys say about a mounted block device.
class BlockDevices {
public:
    explicit BlockDevices(const QString& root)
        : m_root(root)
    {
        // The links are read once per object, and the map runs from kernel name to label, such as
        // "sdb1" to "My Disk". QDir::System is needed because the links lead to device nodes,
        // which QDir::Files alone would not list.
        const QDir labels(m_root.filePath(QStringLiteral("dev/disk/by-label")));
        for (const QFileInfo& link :
            labels.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            if (link.isSymLink())
                m_labels.insert(QFileInfo(link.symLinkTarget()).fileName(),
                    QString::fromUtf8(unescapeHex(QFile::encodeName(link.fileName()))));
        }
    }

    // "/dev/sdb1" is "sdb1"; "/dev/mapper/home" the "dm-0" it links to.
    QString kernelName(const QByteArray& source) const
    {
        // The leading slash is dropped because QDir::filePath returns an absolute path unchanged,
        // which would lead out of the root folder.
        const QFileInfo node(m_root.filePath(QFile::decodeName(source.mid(1))));
        return node.isSymLink() ? QFileInfo(node.symLinkTarget()).fileName() : node.fileName();
    }

    std::optional<QString> label(const QString& kernelName) const
    {
        if (const auto found = m_labels.constFind(kernelName); found != m_labels.cend())
            return *found;
        return std::nullopt;
    }

    // A disk that cannot be taken out: "removable" 0, and not on USB.
    bool isInternal(const QString& kernelName) const
    {
        const QFileInfo entry(m_root.filePath(QStringLiteral("sys/class/block/") + kernelName));
        if (!entry.isSymLink())
            return false;
        // The link leads into the device tree, where the path names the buses a disk hangs on and
        // a partition's folder lies inside its disk's: for ".../block/sda/sda1" the flag is read
        // from ".../block/sda".
        const QString device = entry.symLinkTarget();
        if (device.contains(QLatin1String("/usb")))
            return false;
        // A partition's "removable" is its disk's.
        const QString disk
            = QFileInfo::exists(device + QStringLiteral("/partition")) ? QFileInfo(device).path() : device;
        const auto removable = SmallFile::read(disk + QStringLiteral("/removable"), largestAttribute);
        // A flag that cannot be read counts as not internal.
        return removable && removable->bytes.trimmed() == "0";
    }

private:
    QDir m_root;
    QHash<QString, QString> m_labels;
};

} // namespace

LinuxVolumeSource::LinuxVolumeSource(QString root)
    : LinuxVolumeSource(root, realFileSystems(root))
{ }

LinuxVolumeSource::LinuxVolumeSource(QString root, FileSystems fileSystems)
    : m_root(std::move(root))
    , m_fileSystems(std::move(fileSystems))
{ }

QList<LinuxVolumeSource::Mount> LinuxVolumeSource::parseMountInfo(const QByteArray& text)
{
    QList<Mount> mounts;
    for (const QByteArray& line : text.split('\n')) {
        // id parent major:minor root mount-point options [optional fields…] - type source super-options
        const QList<QByteArray> fields = line.split(' ');
        // The first six fields are fixed and the optional ones vary in number, so the search for
        // "-" starts at index 6. In "29 1 8:2 / /home rw shared:5 - ext4 /dev/sda2 rw" it is found
        // at 7, giving type ext4 at 8 and source /dev/sda2 at 9. Splitting comes before decoding,
        // so an escaped space cannot break a field in two.
        const qsizetype separator = fields.indexOf("-", 6);
        if (fields.size() < 7 || separator < 0 || separator + 2 >= fields.size())
            continue;
        mounts << Mount {fields[2], unescapeOctal(fields[4]), unescapeOctal(fields[separator + 1]),
            unescapeOctal(fields[separator + 2])};
    }
    return mounts;
}

bool LinuxVolumeSource::isUserVolume(const Mount& mount)
{
    // Must come before the type checks, which would reject an overlay root.
    if (mount.mountPoint == "/")
        return true;
    static const QList<QByteArray> networkTypes {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs"};
    // Pseudo file systems, and images (a snap's squashfs, a container's overlay) whatever their source.
    static const QList<QByteArray> otherTypes {"squashfs", "overlay", "tmpfs", "devtmpfs", "ramfs", "proc",
        "sysfs", "cgroup", "cgroup2", "devpts", "autofs", "fuse.gvfsd-fuse", "fuse.portal"};
    if (!(mount.source.startsWith("/dev/") || networkTypes.contains(mount.type)))
        return false;
    // Still needed after the source check: a squashfs image on /dev/loop3 passes that one.
    if (otherTypes.contains(mount.type))
        return false;
    for (const char* system : {"/proc", "/sys", "/dev", "/snap", "/var/lib/docker"}) {
        if (isAtOrUnder(mount.mountPoint, system))
            return false;
    }
    if (isAtOrUnder(mount.mountPoint, "/run") && !isAtOrUnder(mount.mountPoint, "/run/media"))
        return false;
    for (const char* boot : {"/boot", "/boot/efi", "/efi"}) {
        if (mount.mountPoint == boot)
            return false;
    }
    return true;
}

QList<StorageVolume> LinuxVolumeSource::read()
{
    const auto file
        = SmallFile::read(QDir(m_root).filePath(QStringLiteral("proc/self/mountinfo")), largestMountTable);
    if (!file)
        return {};
    // Each device once, at its shortest mount point (btrfs subvolumes, bind mounts); ties keep the first.
    QList<Mount> chosen;
    for (const Mount& mount : parseMountInfo(file->bytes)) {
        // Filtering comes before the choice by device, so a short mount point that is not listed,
        // or a bind mount on a file, cannot displace a usable one.
        if (!isUserVolume(mount) || !m_fileSystems.isFolder(mount.mountPoint))
            continue;
        const auto same = std::find_if(
            chosen.begin(), chosen.end(), [&](const Mount& other) { return other.device == mount.device; });
        if (same == chosen.end())
            chosen << mount;
        else if (mount.mountPoint.size() < same->mountPoint.size())
            *same = mount;
    }

    const BlockDevices devices(m_root);
    QList<StorageVolume> volumes;
    for (const Mount& mount : chosen) {
        const auto space = m_fileSystems.space(mount.mountPoint);
        // A file system that reports no blocks has no capacity to show and is left out.
        if (!space || space->total < 1)
            continue;
        const QString path = QFile::decodeName(mount.mountPoint);
        StorageVolume volume;
        volume.url = fileURL(path);
        // "/run/media/user/Backup" is named "Backup"; the root keeps "/", since nothing follows
        // its last slash.
        volume.name = path == u"/" ? path : path.mid(path.lastIndexOf(u'/') + 1);
        volume.total = space->total;
        volume.available = std::max<qint64>(space->available, 0);
        volume.isBoot = path == u"/";
        if (mount.source.startsWith("/dev/")) {
            const QString kernelName = devices.kernelName(mount.source);
            // A device without a label keeps the name taken from its mount point.
            volume.name = devices.label(kernelName).value_or(volume.name);
            volume.isInternal = devices.isInternal(kernelName);
        }
        volumes << volume;
    }
    return volumes;
}

} // namespace pelvane
