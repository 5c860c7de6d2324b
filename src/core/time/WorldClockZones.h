#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <array>
#include <optional>

namespace pelvane {

// The cities of a world clock: the time zones named by its "zones" option, the presets the menu
// offers, and the rules for a city's name and how many days it is ahead of the local date.
struct WorldClockZones {
    // The item setting that lists the zones, comma-separated.
    static inline const QString settingKey = QStringLiteral("zones");
    static constexpr int maximumIDLength = 64;
    // The presets the menu offers, in menu order.
    static constexpr std::array<const char*, 16> common {"America/Los_Angeles", "America/Denver",
        "America/Chicago", "America/New_York", "America/Sao_Paulo", "Europe/London", "Europe/Paris",
        "Europe/Berlin", "Europe/Moscow", "Asia/Dubai", "Asia/Kolkata", "Asia/Singapore", "Asia/Shanghai",
        "Asia/Tokyo", "Australia/Sydney", "Pacific/Auckland"};

    // The zones of a comma-separated list in order, duplicates kept: pieces are trimmed of spaces
    // and tabs, and empty or unknown ones are dropped.
    static QList<QTimeZone> parse(QStringView text);
    // The zones of an item's stored "zones", or of the style's default list when none is usable.
    static QList<QTimeZone> current(const std::optional<QString>& setting, QStringView styleID);
    static QString defaultList(QStringView styleID);

    // The zone a stored identifier names in the system's zone database; none for anything else.
    // The identifier comes from the layout file, which may come from elsewhere, and looking a zone
    // up opens the file of that name in the zone folder, so only the shape of a zone name is let
    // through: segments of letters, digits, "_", "+" and "-" joined by "/". Qt also reads texts
    // such as "XYZ" or "ABC3" as POSIX zone rules; those are not names of the database.
    static std::optional<QTimeZone> zone(QStringView id);
    static bool isWellFormedID(QStringView id);

    // Whole calendar days the zone's date is ahead of (positive) or behind the date in `local`.
    static int dayOffset(const QTimeZone& zone, const QDateTime& at, const QTimeZone& local);
    // The last non-empty part of the identifier, "_" read as a space ("Buenos Aires").
    static QString cityName(QStringView id);
    static QString cityName(const QTimeZone& zone) { return cityName(QString::fromLatin1(zone.id())); }
    // The identifiers joined as they are stored: with "," and no spaces.
    static QString join(const QList<QByteArray>& ids);
    static QList<QByteArray> ids(const QList<QTimeZone>& zones);
};

} // namespace pelvane
