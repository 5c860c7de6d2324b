/*
 * Checks which mounted file systems are shown to the user, and with what name, address, flags and
 * capacities. A fake machine lays out a root folder with a mount list, disks and labels, and
 * answers the questions about folders and free space from tables the test fills in. The volumes
 * read from it are sorted and reduced to one line of text each for comparison. Parsing the mount
 * list and choosing the volumes are also tested directly, without a machine.
 */
#include "platform/linux/LinuxVolumeSource.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pelvane {

namespace {

// Decimal, not 1024-based; capacities in the tests are multiples of it, so the divisions in
// summary() leave no remainder.
constexpr qint64 GB = 1000LL * 1000 * 1000;

// A computer's root folder as the volume source sees it: a mount list from tests/fixtures/storage,
// the disks under sys/ and dev/, and file systems that answer statvfs(3) from a table.
class FakeMachine {
public:
    explicit FakeMachine(const char* mountInfo)
    {
        // QFile::copy() creates no folders, so proc/self has to exist first.
        QDir(root()).mkpath(QStringLiteral("proc/self"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(PELVANE_FIXTURES "/storage/") + QString::fromUtf8(mountInfo),
            root() + QStringLiteral("/proc/self/mountinfo")));
    }

    QString root() const { return m_dir.path(); }

    // A disk at sys/devices/<device> with these partitions (none: the disk itself is mounted).
    void addDisk(const QString& device, bool removable, const QStringList& partitions = {})
    {
        const QString disk = root() + QStringLiteral("/sys/devices/") + device;
        QDir().mkpath(disk);
        write(disk + QStringLiteral("/removable"), removable ? "1\n" : "0\n");
        const QString name = QFileInfo(disk).fileName();
        // Only what can be mounted gets a link in sys/class/block: the disk itself when it has no
        // partitions, otherwise its partitions and not the disk.
        if (partitions.isEmpty())
            linkBlock(name, device);
        for (const QString& partition : partitions) {
            QDir().mkpath(disk + u'/' + partition);
            write(disk + u'/' + partition + QStringLiteral("/partition"), "1\n");
            linkBlock(partition, device + u'/' + partition);
        }
    }

    // udev's link for a label; `escaped` as udev writes it ("My\x20Stick").
    void addLabel(const QString& escaped, const QString& kernelName)
    {
        const QString folder = root() + QStringLiteral("/dev/disk/by-label");
        QDir().mkpath(folder);
        // From dev/disk/by-label the target leads to dev/<kernelName>, which is never created. The
        // link dangles, so what counts is the name it points to.
        EXPECT_TRUE(QFile::link(QStringLiteral("../../") + kernelName, folder + u'/' + escaped));
    }

    // The functions capture this machine, which must outlive the source. They look at the tables
    // when called, so a test may fill them at any time before read().
    LinuxVolumeSource source()
    {
        return LinuxVolumeSource(root(),
            {
                .isFolder = [this](const QByteArray& path) { return !files.contains(path); },
                .space = [this](const QByteArray& path) -> std::optional<LinuxVolumeSource::Space> {
                    if (unanswered.contains(path))
                        return std::nullopt;
                    // Paths are mount points as the list gives them, without the root folder in
                    // front. The total comes first, then what is available.
                    return spaces.value(path, {100 * GB, 40 * GB});
                },
            });
    }

    // Mount points that are files, that do not answer, and capacities other than 100 GB with 40 free.
    QSet<QByteArray> files;
    QSet<QByteArray> unanswered;
    QHash<QByteArray, LinuxVolumeSource::Space> spaces;

private:
    void write(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The link leads from sys/class/block to the device's place under sys/devices. The full path
    // there shows what the disk hangs on, such as the usb2 of a stick.
    void linkBlock(const QString& name, const QString& device)
    {
        const QString folder = root() + QStringLiteral("/sys/class/block");
        QDir().mkpath(folder);
        EXPECT_TRUE(QFile::link(QStringLiteral("../../devices/") + device, folder + u'/' + name));
    }

    QTemporaryDir m_dir;
};

// A volume in one line: name, URL, flags, capacities in GB.
QStringList summary(QList<StorageVolume> volumes)
{
    sortForDisplay(volumes);
    QStringList lines;
    for (const StorageVolume& v : volumes) {
        // The four strings go in together in a single pass, so the "%20" of a URL is not replaced
        // by a later string. The numbers then take the lowest marker left, %5 and %6, both below
        // 20. Chaining the strings one at a time could damage such a URL.
        lines << QStringLiteral("%1 %2%3%4 %5/%6")
                     .arg(v.name, v.url, v.isBoot ? QStringLiteral(" boot") : QString(),
                         v.isInternal ? QStringLiteral(" internal") : QString())
                     .arg(v.available / GB)
                     .arg(v.total / GB);
    }
    return lines;
}

const QString nvme = QStringLiteral("pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1");

} // namespace

TEST(LinuxVolumeSource, ThisMachineShowsItsOneDisk)
{
    FakeMachine machine("this-machine.mountinfo");
    machine.addDisk(QStringLiteral("pci0000:00/0000:00:02.0/virtio1/block/vda"), false);
    EXPECT_EQ(summary(machine.source().read()), QStringList {"/ file:/// boot internal 40/100"});
}

TEST(LinuxVolumeSource, ADesktopShowsItsDisksStickAndShareButNoSystemMounts)
{
    FakeMachine machine("desktop.mountinfo");
    machine.addDisk(nvme, false, {"nvme0n1p1", "nvme0n1p2", "nvme0n1p3"});
    machine.addDisk(QStringLiteral("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda"), false,
        {"sda1", "sda2", "sda3", "sda4"});
    // A stick that says it is not removable is still on USB.
    machine.addDisk(
        QStringLiteral("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb"), false,
        {"sdb1"});
    machine.addLabel(QStringLiteral("My\\x20Stick"), QStringLiteral("sdb1"));
    // The labels are given with 10 before 9 while the expected list has "Data 9" first: numbers in
    // names sort by value, not by character.
    machine.addLabel(QStringLiteral("Data\\x2010"), QStringLiteral("sda1"));
    machine.addLabel(QStringLiteral("Data\\x209"), QStringLiteral("sda2"));
    // Neither of these two may show up below: a file system without capacity and one that does not
    // answer are both left out.
    machine.spaces.insert("/media/anna/Empty", {0, 0});
    machine.unanswered.insert("/media/anna/Gone");
    machine.spaces.insert("/mnt/nas", {4000 * GB, 1500 * GB});

    // "nas" and "home" have no label and go by the last part of their mount point. The stick lacks
    // "internal" even though its removable file says 0.
    EXPECT_EQ(summary(machine.source().read()),
        (QStringList {
            "/ file:/// boot internal 40/100",
            "Data 9 file:///media/anna/Data%209 internal 40/100",
            "Data 10 file:///media/anna/Data%2010 internal 40/100",
            "home file:///home internal 40/100",
            "My Stick file:///media/anna/My%20Stick 40/100",
            "nas file:///mnt/nas 1500/4000",
        }));
}

TEST(LinuxVolumeSource, SubvolumesOfOneDeviceShowOnceAtTheShortestMountPoint)
{
    FakeMachine machine("btrfs.mountinfo");
    // Both partitions exist as block devices, yet one line is expected: volumes come from the
    // mount list, not from the disks found.
    machine.addDisk(nvme, false, {"nvme0n1p1", "nvme0n1p2"});
    EXPECT_EQ(summary(machine.source().read()), QStringList {"/ file:/// boot internal 40/100"});
}

TEST(LinuxVolumeSource, AContainerShowsItsOverlayRootAndFolderMountsButNoMountedFiles)
{
    FakeMachine machine("container.mountinfo");
    // Containers mount single files over their own; these must be dropped although they may come
    // from a real disk.
    machine.files = {"/etc/resolv.conf", "/etc/hostname", "/etc/hosts"};
    // No disks under sys/: nothing is known to be internal.
    EXPECT_EQ(summary(machine.source().read()),
        (QStringList {"/ file:/// boot 40/100", "data file:///srv/data 40/100"}));
}

TEST(LinuxVolumeSource, NoMountListGivesNoVolumes)
{
    // An empty root has no proc/self/mountinfo; that gives an empty list, not an error.
    QTemporaryDir empty;
    EXPECT_TRUE(LinuxVolumeSource(empty.path()).read().isEmpty());
}

TEST(LinuxVolumeSource, ReadsTheMountListsFieldsAndEscapes)
{
    // The first line has two optional fields before the lone "-" and the last has none, so the
    // type and source must be found from the dash and not by counting. Escapes are octal: \040 is
    // a space, \134 a backslash, \011 a tab. The second line ends after its type and the third is
    // no mount; both are skipped and reading goes on.
    const QByteArray text
        = "36 35 98:0 /mnt1 /mnt/a\\040b\\134c rw,noatime master:1 shared:2 - ext3 /dev/root rw\n"
          "37 35 98:1 / /short rw - ext4\n"
          "garbage\n"
          "38 35 8:1 / /x\\011y rw - fuse.sshfs me@host:/a\\040b rw\n";
    EXPECT_EQ(LinuxVolumeSource::parseMountInfo(text),
        (QList<LinuxVolumeSource::Mount> {
            {"98:0", "/mnt/a b\\c", "ext3", "/dev/root"},
            {"8:1", "/x\ty", "fuse.sshfs", "me@host:/a b"},
        }));
}

TEST(LinuxVolumeSource, RealFileSystemsOnlyOutsideTheSystemsFolders)
{
    // Pairs of rows mark the limits. /run is hidden but /run/media is not; /boot is hidden but
    // /boot/grub is not, so that rule takes the exact path. The root counts even as overlay or
    // zfs, while zfs at /data2 does not. A source under /dev/ is not enough by itself, as the
    // tmpfs, autofs and squashfs rows show.
    const struct {
        const char* mountPoint;
        const char* type;
        const char* source;
        bool listed;
    } cases[] = {
        {"/", "overlay", "overlay", true},
        {"/", "zfs", "rpool/ROOT/debian", true},
        {"/data", "xfs", "/dev/mapper/vg-data", true},
        {"/run/media/anna/CARD", "exfat", "/dev/mmcblk0p1", true},
        {"/srv/share", "cifs", "//server/share", true},
        {"/srv/old", "smb3", "//server/old", true},
        {"/home/anna/remote", "fuse.sshfs", "anna@host:", true},
        {"/srv/nfs", "nfs", "server:/export", true},
        {"/run/mount/x", "ext4", "/dev/sdc1", false},
        {"/var/lib/docker/volumes/v", "ext4", "/dev/sdc2", false},
        {"/snap/core/1", "squashfs", "/dev/loop0", false},
        {"/mnt/image", "squashfs", "/dev/loop1", false},
        {"/boot", "ext4", "/dev/sda1", false},
        {"/efi", "vfat", "/dev/sda2", false},
        {"/boot/grub", "ext4", "/dev/sda3", true},
        {"/dev/shm", "tmpfs", "/dev/shm", false},
        {"/tmp", "tmpfs", "tmpfs", false},
        {"/mnt/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse", false},
        {"/mnt/auto", "autofs", "/dev/auto", false},
        {"/proc", "proc", "proc", false},
        {"/data2", "zfs", "tank/data", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mountPoint);
        // The device number is the same for every row, so the outcome rests on mount point, type
        // and source.
        EXPECT_EQ(LinuxVolumeSource::isUserVolume({"0:1", c.mountPoint, c.type, c.source}), c.listed);
    }
}

} // namespace pelvane
