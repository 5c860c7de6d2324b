#include "dock/icons/IconCache.h"

#include "core/bar/RunningApp.h"
#include "core/files/SmallFile.h"
#include "core/items/CanonicalPath.h"
#include "dock/icons/GhosttyIcon.h"
#include "dock/icons/ImageFile.h"
#include "dock/icons/WorkspaceIcons.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>

namespace pelvane {

namespace {

constexpr char ghosttyBundleName[] = "Ghostty.app";

QIcon iconFromImage(const QImage& image)
{
    return QIcon(QPixmap::fromImage(image));
}

// The whole file as UTF-8 text; none for a missing, unreadable, oversized or non-regular file.
std::optional<QString> readConfig(const QUrl& url)
{
    const auto file = SmallFile::read(url.toLocalFile(), IconCache::maximumConfigBytes);
    if (!file)
        return std::nullopt;
    return QString::fromUtf8(file->bytes);
}

} // namespace

IconCache::IconCache(const Clock& clock, ConfigURLs ghosttyConfigURLs)
    : m_clock(clock)
    , m_ghosttyConfigURLs(ghosttyConfigURLs ? std::move(ghosttyConfigURLs) : &GhosttyIcon::configURLs)
{ }

IconCache& IconCache::shared()
{
    // Never destroyed: icons stay for the life of the process.
    static const SystemClock* clock = new SystemClock;
    static IconCache* cache = new IconCache(*clock);
    return *cache;
}

QIcon IconCache::icon(const QUrl& fileURL)
{
    const QString key = fileURL.path();
    if (const auto found = m_icons.constFind(key); found != m_icons.constEnd())
        return *found;
    const QIcon icon = WorkspaceIcons::iconForFile(canonicalPath(fileURL.toString(QUrl::FullyEncoded)));
    m_icons.insert(key, icon);
    return icon;
}

std::optional<QIcon> IconCache::custom(const QString& path)
{
    if (const auto found = m_icons.constFind(path); found != m_icons.constEnd())
        return *found;
    const auto image = ImageFile::load(path);
    if (!image)
        return std::nullopt;
    const QIcon icon = iconFromImage(*image);
    m_icons.insert(path, icon);
    return icon;
}

std::optional<QIcon> IconCache::runtimeIcon(const QUrl& appURL)
{
    const QString bundlePath = QDir::cleanPath(appURL.path());
    if (QFileInfo(bundlePath).fileName() != QLatin1String(ghosttyBundleName))
        return std::nullopt;
    const QDateTime now = m_clock.now();
    // A clock set back gives a negative age, which counts as fresh.
    if (m_ghostty && m_ghostty->checked.msecsTo(now) < ghosttyReuseMilliseconds)
        return m_ghostty->image;
    const std::optional<QIcon> image = readGhosttyIcon(bundlePath);
    m_ghostty = GhosttySlot {image, now};
    return image;
}

QIcon IconCache::icon(const RunningApp& app)
{
    if (app.bundleURL) {
        if (auto runtime = runtimeIcon(QUrl(*app.bundleURL)))
            return *runtime;
    }
    // An application that names no icon, or one that cannot be found, shows the generic one, as an
    // application without an icon of its own does on the Mac.
    if (app.icon.isEmpty())
        return WorkspaceIcons::applicationIcon();
    if (const auto found = m_namedIcons.constFind(app.icon); found != m_namedIcons.constEnd())
        return *found;
    QIcon own = WorkspaceIcons::namedIcon(app.icon);
    if (own.isNull())
        own = WorkspaceIcons::applicationIcon();
    m_namedIcons.insert(app.icon, own);
    return own;
}

std::optional<QIcon> IconCache::readGhosttyIcon(const QString& bundlePath) const
{
    QStringList texts;
    for (const QUrl& url : m_ghosttyConfigURLs()) {
        if (auto text = readConfig(url))
            texts << *text;
    }
    const auto name = GhosttyIcon::imageName(texts.join(u'\n'));
    if (!name)
        return std::nullopt;
    // The image resource of that name in the bundle, in any format Qt reads.
    const QDir resources(bundlePath + QStringLiteral("/Contents/Resources"));
    if (!resources.exists())
        return std::nullopt;
    const QFileInfoList candidates
        = resources.entryInfoList({*name + QStringLiteral(".*")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& candidate : candidates) {
        if (candidate.completeBaseName() != *name)
            continue;
        if (auto image = ImageFile::load(candidate.absoluteFilePath()))
            return iconFromImage(*image);
    }
    return std::nullopt;
}

} // namespace pelvane
