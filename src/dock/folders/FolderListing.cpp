#include "dock/folders/FolderListing.h"

#include <QCollator>
#include <QDir>

#include <algorithm>
#include <vector>

namespace pelvane {

namespace {

// Names compared as the file manager orders them: runs of digits by their value, the text between
// them by the collator (case-insensitive). Done by hand because the collator's own numeric mode is
// missing where the locale is "C" or Qt is built without ICU.
int compareNames(const QCollator& collator, QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = a[i].isDigit();
        const bool digitB = b[j].isDigit();
        qsizetype endA = i;
        qsizetype endB = j;
        while (endA < a.size() && a[endA].isDigit() == digitA)
            ++endA;
        while (endB < b.size() && b[endB].isDigit() == digitB)
            ++endB;
        QStringView runA = a.sliced(i, endA - i);
        QStringView runB = b.sliced(j, endB - j);
        int order = 0;
        if (digitA && digitB) {
            while (runA.size() > 1 && runA.front() == u'0')
                runA = runA.sliced(1);
            while (runB.size() > 1 && runB.front() == u'0')
                runB = runB.sliced(1);
            order = runA.size() != runB.size() ? (runA.size() < runB.size() ? -1 : 1) : runA.compare(runB);
        } else {
            order = collator.compare(runA, runB);
        }
        if (order != 0)
            return order;
        i = endA;
        j = endB;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return collator.compare(a, b);
}

} // namespace

QStringList FolderListing::contents(const QString& folder, FolderSort sort, const DateReader& dates)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return {};
    const QDir dir(folder);
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);

    if (sort == FolderSort::name) {
        QCollator collator;
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        struct Named {
            QString name;
            QString path;
        };
        std::vector<Named> named;
        named.reserve(entries.size());
        for (const QFileInfo& entry : entries)
            named.push_back({entry.fileName(), entry.absoluteFilePath()});
        std::stable_sort(named.begin(), named.end(),
            [&](const Named& a, const Named& b) { return compareNames(collator, a.name, b.name) < 0; });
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
        if (date && !date->isValid())
            date.reset();
        dated.push_back({std::move(date), entry.absoluteFilePath()});
    }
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
