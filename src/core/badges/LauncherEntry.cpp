/*
 * Keeps an application's announced icon state up to date from loosely typed property maps, and
 * derives the badge text from it. apply() checks each property it knows by its exact variant type
 * before merging it, and badge() reads the merged result. desktopFileId() uses none of that state:
 * it only tells which application a URI names.
 */
#include "core/badges/LauncherEntry.h"

#include <cmath>

namespace pelvane {

namespace {

const QString countKey = QStringLiteral("count");
const QString countVisibleKey = QStringLiteral("count-visible");
const QString progressKey = QStringLiteral("progress");
const QString progressVisibleKey = QStringLiteral("progress-visible");
const QString urgentKey = QStringLiteral("urgent");

constexpr QLatin1StringView uriScheme {"application://"};
constexpr QLatin1StringView desktopSuffix {".desktop"};
// A desktop file id is a file name, which file systems keep below this length.
constexpr qsizetype longestId = 255;

// The count as a number, whatever width of integer the sender chose; none for any other type.
std::optional<qint64> integer(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::UShort: {
        const qulonglong number = value.toULongLong();
        // The comparison is made unsigned, before the cast, so a value too large for qint64 cannot
        // turn negative. Anything above the limit comes back as 1,000,000, which apply() then
        // refuses.
        if (number > qulonglong(LauncherEntry::largestCount))
            return LauncherEntry::largestCount + 1;
        return qint64(number);
    }
    default:
        return std::nullopt;
    }
}

bool isBool(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool;
}

} // namespace

bool LauncherEntry::apply(const QVariantMap& properties)
{
    // All changes go to a copy that replaces this entry only at the end, so a bad "urgent" after a
    // good "count" leaves the old count in place.
    LauncherEntry next = *this;
    if (const auto it = properties.constFind(countKey); it != properties.cend()) {
        const auto number = integer(*it);
        if (!number || *number < 0 || *number > largestCount)
            return false;
        next.count = *number;
    }
    if (const auto it = properties.constFind(progressKey); it != properties.cend()) {
        // Only a double passes: an integer 1 fails the whole announcement, as do NaN and infinity.
        if (it->typeId() != QMetaType::Double || !std::isfinite(it->toDouble()))
            return false;
        next.progress = it->toDouble();
    }
    const struct {
        const QString& key;
        bool LauncherEntry::*field;
    } flags[] = {{countVisibleKey, &LauncherEntry::countVisible},
        {progressVisibleKey, &LauncherEntry::progressVisible}, {urgentKey, &LauncherEntry::urgent}};
    for (const auto& flag : flags) {
        if (const auto it = properties.constFind(flag.key); it != properties.cend()) {
            if (!isBool(*it))
                return false;
            next.*flag.field = it->toBool();
        }
    }
    *this = next;
    return true;
}

std::optional<QString> LauncherEntry::badge() const
{
    // A visible count wins over urgency even when it is 0, which gives the text "0".
    if (countVisible)
        return QString::number(count);
    if (urgent)
        return QString::fromLatin1(urgentBadge);
    return std::nullopt;
}

std::optional<QString> LauncherEntry::desktopFileId(const QString& appUri)
{
    if (!appUri.startsWith(uriScheme))
        return std::nullopt;
    const QString id = appUri.mid(uriScheme.size());
    // The id must be a plain file name: a slash would make it a path, and a leading dot is
    // refused. A bare ".desktop" fails on length, since at least one character must precede the
    // suffix.
    if (id.size() <= desktopSuffix.size() || id.size() > longestId || !id.endsWith(desktopSuffix)
        || id.contains(u'/') || id.startsWith(u'.'))
        return std::nullopt;
    return id;
}

} // namespace pelvane
