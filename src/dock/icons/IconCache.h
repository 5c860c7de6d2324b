#pragma once

#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace pelvane {

class Clock;
struct RunningApp;

// The store of item icons for the bar, the folder stacks and the link tiles. An icon is produced
// once per path and kept for the life of the process, so redrawing the bar (on every pointer move
// while it magnifies) never goes back to the disk or the icon theme. The application uses one
// shared store; tests make their own. Main thread only.
class IconCache {
public:
    using ConfigURLs = std::function<QList<QUrl>()>;

    // `clock` times the reuse of the Ghostty icon; `ghosttyConfigURLs` lists the configuration
    // files to read for it (GhosttyIcon::configURLs by default).
    explicit IconCache(const Clock& clock, ConfigURLs ghosttyConfigURLs = {});

    // The application's store, on the system clock.
    static IconCache& shared();

    // The icon of the application, folder or file at a file URL; never null. Stored under the
    // URL's own path; the icon is looked up for the path with symbolic links resolved.
    QIcon icon(const QUrl& fileURL);

    // A custom icon image the user chose for an item, by its path; none when the file cannot be
    // read as an image, in which case nothing is stored and the next call tries again. Once read,
    // the image stays even if the file goes away.
    std::optional<QIcon> custom(const QString& path);

    // The icon an application shows while it runs, when it differs from its file icon: only the
    // Ghostty terminal ("Ghostty.app") has one, re-read at most every 30 seconds.
    std::optional<QIcon> runtimeIcon(const QUrl& appURL);

    // The icon for a running application: its run-time icon when it has a bundle and one, else
    // the icon it names (a theme name or an image path), else the generic application icon. Nothing is
    // stored under a path; the icon an application names is kept apart, by its name, so a redraw
    // does not read its image file again.
    QIcon icon(const RunningApp& app);

    // How long a Ghostty reading is reused.
    static constexpr qint64 ghosttyReuseMilliseconds = 30'000;
    // Configuration files larger than this are not read.
    static constexpr qint64 maximumConfigBytes = 1024 * 1024;

private:
    struct GhosttySlot {
        std::optional<QIcon> image;
        QDateTime checked;
    };

    std::optional<QIcon> readGhosttyIcon(const QString& bundlePath) const;

    const Clock& m_clock;
    ConfigURLs m_ghosttyConfigURLs;
    // Workspace icons and custom images share one table: custom images live in their own folder
    // and a changed custom icon always gets a new file name, so one path always names one image.
    QHash<QString, QIcon> m_icons;
    std::optional<GhosttySlot> m_ghostty;
    QHash<QString, QIcon> m_namedIcons;
};

} // namespace pelvane
