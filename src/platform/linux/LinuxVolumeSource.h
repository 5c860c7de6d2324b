#pragma once

#include "platform/VolumeSource.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace pelvane {

// Volumes from the kernel's list of mounts (<root>/proc/self/mountinfo) with their capacities from
// statvfs(3). Listed are the file systems a user keeps files on: those of a block device or a network
// share, and the root whatever its type (a container's overlay); not the pseudo and image file systems,
// nothing under the system's own folders (/proc, /sys, /dev, /run except /run/media, /snap,
// /var/lib/docker) nor the boot partitions, nothing mounted on a file, and each device once, at its
// shortest mount point.
class LinuxVolumeSource final : public VolumeSource {
public:
    struct Space {
        qint64 total = 0;
        qint64 available = 0;
    };
    // How the mounted file systems are reached, by mount point as the mount list gives it; tests
    // replace it.
    struct FileSystems {
        std::function<bool(const QByteArray& mountPoint)> isFolder;
        // None when the file system does not answer.
        std::function<std::optional<Space>(const QByteArray& mountPoint)> space;
    };

    // One line of the mount list.
    struct Mount {
        QByteArray device; // "major:minor"
        QByteArray mountPoint;
        QByteArray type;
        QByteArray source;

        friend bool operator==(const Mount&, const Mount&) = default;
    };

    // The files under `root` ("/" outside tests) and the real file systems.
    explicit LinuxVolumeSource(QString root = QStringLiteral("/"));
    LinuxVolumeSource(QString root, FileSystems fileSystems);

    QList<StorageVolume> read() override;

    // The lines of a mountinfo text with their escapes ("\040") decoded; malformed lines are left out.
    static QList<Mount> parseMountInfo(const QByteArray& text);
    // Whether a mount is a volume a user keeps files on, by its type, source and mount point.
    static bool isUserVolume(const Mount& mount);

private:
    QString m_root;
    FileSystems m_fileSystems;
};

} // namespace pelvane
