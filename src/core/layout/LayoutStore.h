#pragma once

#include "core/Error.h"
#include "core/layout/DockLayout.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <expected>
#include <optional>

namespace pelvane {

// Reads and writes one DockLayout as a JSON file at a fixed file URL: the program's layout file,
// the file of an earlier version it takes over, or a setup file the user exports or imports. The
// store keeps nothing between calls; every load reads the whole file and every save writes it.
class LayoutStore {
public:
    explicit LayoutStore(QUrl url);

    // A file larger than this is no layout, and is not read.
    static constexpr qint64 maxFileSize = 16 * 1024 * 1024;

    // "pelvane/layout.json" in the application-support folder.
    static LayoutStore defaultStore();
    // "Ostrel/layout.json" in the application-support folder, where earlier versions kept it.
    static LayoutStore legacyStore();

    // A layout as read from the file.
    struct Reading {
        DockLayout layout;
        // The file holds items the layout lacks: they could not be read (a newer program's widget,
        // say) and were left out of their profiles.
        bool leftItemsOut = false;
        // Why each item left out could not be read, in the order of the file.
        QStringList leftOut;
    };

    // Where the file is a symbolic link to nothing: the link's target. Such a link is neither read
    // (as no file) nor written through (which would make a file wherever it points).
    static std::optional<QString> danglingLinkTarget(const QString& path);

    const QUrl& url() const { return m_url; }

    // None when there is no file; otherwise the layout read from it. Fails when the file cannot be
    // read (also when it is no regular file, a symbolic link to nothing, or larger than `maxFileSize`)
    // or is not a layout; the file itself is never touched.
    std::expected<std::optional<DockLayout>, Error> load() const;
    // The same, telling also whether items were left out.
    std::expected<std::optional<Reading>, Error> read() const;

    // Writes the whole layout, pretty-printed with sorted keys, creating missing folders. The write
    // is atomic: a reader never sees half a file, and after a failure the former file is whole. A
    // symbolic link to a file is written through; one to nothing fails the save and stays.
    std::expected<void, Error> save(const DockLayout& layout) const;

    // Copies the other store's file to this store's place when this one has no file and the other
    // has. An existing file is never overwritten, and the other file stays where it is.
    std::expected<void, Error> adoptIfMissing(const LayoutStore& other) const;

private:
    static LayoutStore inApplicationSupport(const QString& relativePath);
    std::expected<QString, Error> path() const;

    QUrl m_url;
};

} // namespace pelvane
