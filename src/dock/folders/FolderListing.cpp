/*
 * Lists a folder's visible entries and sorts them by name or by date. contents() reads the
 * directory unsorted, gathers one sort key per entry and sorts those records, so no file is asked
 * for its date or name during comparisons. Both branches sort stably and return absolute paths.
 */
#include "dock/folders/FolderListing.h"

#include "core/text/StandardOrder.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace pelvane {

QStringList FolderListing::contents(const QString& folder, FolderSort sort, const DateReader& dates)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return {};
    const QDir dir(folder);
    // Without QDir::Hidden the dot files stay out; QDir::System brings in links whose target is
    // missing, which would otherwise be dropped.
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);

    if (sort == FolderSort::name) {
        const StandardOrder order;
        struct Named {
            QString name;
            QString path;
        };
        std::vector<Named> named;
        named.reserve(entries.size());
        for (const QFileInfo& entry : entries)
            named.push_back({entry.fileName(), entry.absoluteFilePath()});
        std::stable_sort(named.begin(), named.end(),
            [&](const Named& a, const Named& b) { return order(a.name, b.name); });
        QStringList result;
        result.reserve(qsizetype(named.size()));
        for (const Named& entry : named)
            result << entry.path;
        return result;
    }

    // Each date is read once, before sorting.
    const DateReader& read = dates ? dates : DateReader(fileDate);
    struct Dated {
        std::optional<QDateTime> date;
        QString path;
    };
    std::vector<Dated> dated;
    dated.reserve(entries.size());
    for (const QFileInfo& entry : entries) {
        std::optional<QDateTime> date = read(entry, sort);
        // A reader may hand back an invalid date; it counts as none, so it sorts last.
        if (date && !date->isValid())
            date.reset();
        dated.push_back({std::move(date), entry.absoluteFilePath()});
    }
    // Two undated entries compare as equal, which keeps this a valid strict ordering. Entries
    // dated none, 1 January and 5 March come out as 5 March, 1 January, none.
    std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) {
        if (!a.date || !b.date)
            return a.date.has_value() && !b.date.has_value();
        return *a.date > *b.date;
    });
    QStringList result;
    result.reserve(qsizetype(dated.size()));
    for (const Dated& entry : dated)
        result << entry.path;
    return result;
}

std::optional<QDateTime> FolderListing::fileDate(const QFileInfo& entry, FolderSort sort)
{
    const QDateTime date = sort == FolderSort::dateModified ? entry.lastModified() : entry.birthTime();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace pelvane
