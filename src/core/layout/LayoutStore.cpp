/*
 * Ties a DockLayout to one file. Both read() and save() first turn the URL into a path and refuse
 * a symbolic link to nothing, before they touch the file. Reading then goes through a size-limited
 * load, JSON parsing and DockLayout::fromJson(), and compares item counts to notice items that
 * were dropped on the way. Taking over another store's file works on the file alone, without
 * reading a layout from it.
 */
#include "core/layout/LayoutStore.h"

#include "core/AppPaths.h"
#include "core/files/AtomicFile.h"
#include "core/files/SmallFile.h"
#include "core/json/JsonWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace pelvane {

namespace {

// Creates the parent folders too, and succeeds when the folder is already there. For
// "/a/b/layout.json" the folder is "/a/b".
std::expected<void, Error> makeFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return std::unexpected(Error {QStringLiteral("The folder \"%1\" could not be created.").arg(folder)});
    return {};
}

} // namespace

LayoutStore::LayoutStore(QUrl url)
    : m_url(std::move(url))
{ }

// The path may name a subfolder that does not exist yet; save() and adoptIfMissing() create it
// when they need it.
LayoutStore LayoutStore::inApplicationSupport(const QString& relativePath)
{
    const QString folder = applicationSupportDirectory();
    // With no such folder the store has no file URL, and every call reports that.
    return LayoutStore(folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder + u'/' + relativePath));
}

LayoutStore LayoutStore::defaultStore()
{
    return inApplicationSupport(QStringLiteral("pelvane/layout.json"));
}

LayoutStore LayoutStore::legacyStore()
{
    return inApplicationSupport(QStringLiteral("Ostrel/layout.json"));
}

std::expected<QString, Error> LayoutStore::path() const
{
    // The second test catches a URL such as "file:", which has the scheme but no path.
    if (!m_url.isLocalFile() || m_url.toLocalFile().isEmpty())
        return std::unexpected(Error {QStringLiteral("\"%1\" is not a file URL.").arg(m_url.toString())});
    return m_url.toLocalFile();
}

// Keeps the three outcomes of read() apart: an error, no file, or a layout. Whether items were
// left out is lost here, so a caller that has to warn about them needs read().
std::expected<std::optional<DockLayout>, Error> LayoutStore::load() const
{
    auto reading = read();
    if (!reading)
        return std::unexpected(reading.error());
    if (!*reading)
        return std::optional<DockLayout>();
    return std::optional<DockLayout>(std::move((*reading)->layout));
}

std::optional<QString> LayoutStore::danglingLinkTarget(const QString& path)
{
    const QFileInfo info(path);
    // isSymLink() looks at the link itself while exists() follows it, so both together single out
    // a link whose target is gone.
    if (!info.isSymLink() || info.exists())
        return std::nullopt;
    return info.symLinkTarget();
}

namespace {

Error danglingLink(const QString& path, const QString& target)
{
    return Error {QStringLiteral("The file \"%1\" is a symbolic link to \"%2\", which does not exist; the "
                                 "link is left as it is, and nothing is written through it")
                      .arg(path, target)};
}

// Why each item of the stored profiles that the layout lacks could not be read.
QStringList unreadItems(const QJsonObject& object)
{
    // Runs the same DockItem::fromJson() that decided what to drop, so the reasons match the items
    // left out. An entry looks like: in "Work": followed by the item's error.
    QStringList reasons;
    for (const QJsonValue& profile : object.value(QStringLiteral("profiles")).toArray()) {
        const QString name = profile.toObject().value(QStringLiteral("name")).toString();
        for (const QJsonValue& item : profile.toObject().value(QStringLiteral("items")).toArray()) {
            if (const auto read = DockItem::fromJson(item); !read)
                reasons << QStringLiteral("in \"%1\": %2").arg(name, read.error().description);
        }
    }
    return reasons;
}

} // namespace

std::expected<std::optional<LayoutStore::Reading>, Error> LayoutStore::read() const
{
    const auto path = this->path();
    if (!path)
        return std::unexpected(path.error());
    // Checked before loading, so that a broken link is reported as an error and not taken for an
    // absent file.
    if (const auto target = danglingLinkTarget(*path))
        return std::unexpected(danglingLink(*path, *target));
    const auto file = SmallFile::load(*path, maxFileSize);
    if (!file)
        return std::unexpected(file.error());
    // The load succeeded but found no file, which is an ordinary result and not an error.
    if (!*file)
        return std::optional<Reading>();
    const QByteArray& data = (*file)->bytes;

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return std::unexpected(Error {QStringLiteral("The file \"%1\" is not valid JSON: %2 at byte %3.")
                                          .arg(*path, parseError.errorString())
                                          .arg(parseError.offset)});
    }
    if (!document.isObject())
        return std::unexpected(
            Error {QStringLiteral("The file \"%1\" does not hold a JSON object.").arg(*path)});
    auto layout = DockLayout::fromJson(document.object());
    if (!layout)
        return std::unexpected(Error {
            QStringLiteral("The file \"%1\" is not a layout: %2").arg(*path, layout.error().description)});
    // Must be worked out before the layout is moved into the result. Five stored items against
    // four read gives true. The older form has no stored count, and an empty optional compares
    // less than any number, so it gives false; there an unreadable item has already failed the
    // read.
    const bool leftItemsOut = DockLayout::storedItemCount(document.object()) > layout->itemCount();
    return std::optional<Reading>(Reading {
        std::move(*layout), leftItemsOut, leftItemsOut ? unreadItems(document.object()) : QStringList()});
}

std::expected<void, Error> LayoutStore::save(const DockLayout& layout) const
{
    const auto path = this->path();
    if (!path)
        return std::unexpected(path.error());
    // Comes before the folder is created, so a refused save changes nothing on disk.
    if (const auto target = danglingLinkTarget(*path))
        return std::unexpected(danglingLink(*path, *target));
    if (auto folder = makeFolderOf(*path); !folder)
        return folder;
    // The text is complete before the file is opened for writing, so a failure here leaves the
    // former file as it was.
    const auto json = writeJson(layout.toJson());
    if (!json)
        return std::unexpected(json.error());

    return AtomicFile::write(*path, *json);
}

// Success means only that nothing went wrong: the caller cannot tell a copy from a case where
// there was nothing to do. The content is not parsed here, so a file that is no layout shows up at
// the next load().
std::expected<void, Error> LayoutStore::adoptIfMissing(const LayoutStore& other) const
{
    const auto path = this->path();
    if (!path)
        return std::unexpected(path.error());
    const auto otherPath = other.path();
    if (!otherPath)
        return std::unexpected(otherPath.error());
    if (QFileInfo::exists(*path) || !QFileInfo::exists(*otherPath))
        return {};
    // Done only once there is something to copy, so no empty folder is left behind otherwise.
    if (auto folder = makeFolderOf(*path); !folder)
        return folder;
    // A file that appeared meanwhile is still never replaced.
    return AtomicFile::copy(
        *otherPath, *path, maxFileSize, {.mode = std::nullopt, .followsLink = true, .keepsExisting = true});
}

} // namespace pelvane
