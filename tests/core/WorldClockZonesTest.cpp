/*
 * Checks how the world clock's comma-separated setting becomes time zones, and what is shown for
 * each of them. A piece of text must first have the shape of a zone name and then exist in the
 * zone database; what fails is skipped without an error. If nothing remains, the widget's style
 * supplies default zones. Day offsets and city names are derived from the zones and their ids.
 */
#include "core/time/WorldClockZones.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

QStringList idsOf(const QList<QTimeZone>& zones)
{
    QStringList result;
    for (const QTimeZone& zone : zones)
        result << QString::fromLatin1(zone.id());
    return result;
}

// The texts end in Z, so they are read as UTC and do not depend on the machine's own zone.
QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

} // namespace

TEST(WorldClockZones, ParseKeepsKnownZonesInOrderAndSkipsEverythingElse)
{
    // 307 characters, well over the limit of 64 that the shape check allows.
    const QString tooLong = QStringLiteral("Europe/") + QString(300, u'a');
    // Spaces and tabs around a piece are trimmed but a line break is not, and a repeated zone is
    // kept because each entry stands for a clock of its own.
    const struct {
        QString text;
        QStringList ids;
    } cases[] = {
        {" Europe/Paris , ,Asia/Tokyo,Foo/Bar,../../etc/passwd,/etc/localtime,Europe/../../x",
            {"Europe/Paris", "Asia/Tokyo"}},
        {"\tEurope/Paris\t,Asia/Tokyo,Europe/Paris", {"Europe/Paris", "Asia/Tokyo", "Europe/Paris"}},
        {"UTC", {"UTC"}},
        {tooLong, {}},
        // Zone names are case-sensitive files; a POSIX rule or a made-up word is no zone name.
        {"XYZ,ABC3,CET-1CEST,europe/paris,Europe/Paris/,Europe//Paris,Europe/Paris\n", {}},
        {"", {}},
        {",,,", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(idsOf(WorldClockZones::parse(c.text)), c.ids);
    }
}

TEST(WorldClockZones, TheShapeCheckAdmitsOnlyZoneNames)
{
    const struct {
        const char* id;
        bool wellFormed;
    } cases[] = {
        {"America/Argentina/Buenos_Aires", true},
        {"Etc/GMT+5", true},
        {"UTC", true},
        {"/etc/localtime", false},
        {"Europe/../x", false},
        {"./UTC", false},
        {"Europe/", false},
        {"Europe//Paris", false},
        {"Europe/Paris ", false},
        {"Europe\\Paris", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(WorldClockZones::isWellFormedID(QString::fromLatin1(c.id)), c.wellFormed);
    }
    // The limit of 64 is inclusive. Such a name passes although no zone is called that, so the
    // shape alone does not prove that a zone exists.
    EXPECT_TRUE(WorldClockZones::isWellFormedID(QString(64, u'a')));
    EXPECT_FALSE(WorldClockZones::isWellFormedID(QString(65, u'a')));
}

TEST(WorldClockZones, CurrentFallsBackToTheStyleDefault)
{
    // One known zone is enough to keep the setting: "Foo/Bar,Asia/Dubai" shows just Dubai, and a
    // short list is not filled up to the three defaults of "cities". The defaults appear when the
    // setting is missing or holds no known zone.
    const struct {
        std::optional<QString> setting;
        const char* style;
        QStringList ids;
    } cases[] = {
        {std::nullopt, "city", {"America/New_York"}},
        {std::nullopt, "cities", {"America/New_York", "Europe/London", "Asia/Tokyo"}},
        {"Foo/Bar, nowhere", "cities", {"America/New_York", "Europe/London", "Asia/Tokyo"}},
        {"Foo/Bar,Asia/Dubai", "city", {"Asia/Dubai"}},
        {"Asia/Dubai,Asia/Dubai", "cities", {"Asia/Dubai", "Asia/Dubai"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(none)").toStdString() + " " + c.style);
        EXPECT_EQ(idsOf(WorldClockZones::current(c.setting, QString::fromLatin1(c.style))), c.ids);
    }
}

TEST(WorldClockZones, DayOffsetComparesLocalDatesAtThatInstant)
{
    // The offset is the zone's date minus the local date. At 20:00 UTC it is 13:00 on 1 June in
    // Los Angeles and 05:00 on 2 June in Tokyo, hence 1. Pago Pago and Kiritimati lie 25 hours
    // apart, so two days are possible. The March rows fall on the day summer time begins: with
    // winter offsets, Berlin would be at 23:30 and the first of them would give 0.
    const struct {
        const char* local;
        const char* zone;
        const char* at;
        int offset;
    } cases[] = {
        {"America/Los_Angeles", "Asia/Tokyo", "2025-06-01T20:00:00Z", 1},
        {"Asia/Tokyo", "America/Los_Angeles", "2025-06-01T20:00:00Z", -1},
        {"Pacific/Pago_Pago", "Pacific/Kiritimati", "2025-06-01T10:30:00Z", 2},
        {"Pacific/Kiritimati", "Pacific/Pago_Pago", "2025-06-01T10:30:00Z", -2},
        {"Europe/Berlin", "Europe/London", "2025-06-01T12:00:00Z", 0},
        // Just after midnight in Berlin it is still the day before in London.
        {"Europe/London", "Europe/Berlin", "2025-03-30T22:30:00Z", 1},
        {"Europe/London", "Europe/Berlin", "2025-03-30T21:30:00Z", 0},
        // Before 1970 the division still floors.
        {"America/Los_Angeles", "Asia/Tokyo", "1960-06-01T20:00:00Z", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " → " + c.zone + " at " + c.at);
        // The zone comes first and the local zone last, the reverse of the table; swapping them
        // flips the sign.
        EXPECT_EQ(WorldClockZones::dayOffset(QTimeZone(c.zone), utc(c.at), QTimeZone(c.local)), c.offset);
    }
}

TEST(WorldClockZones, CityNamesAndPresets)
{
    // The name is the part after the last slash, with underscores turned into spaces. An id
    // without a slash is used whole.
    const struct {
        const char* id;
        const char* name;
    } cases[] = {
        {"America/Los_Angeles", "Los Angeles"},
        {"America/Argentina/Buenos_Aires", "Buenos Aires"},
        {"UTC", "UTC"},
        {"Etc/GMT+5", "GMT+5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorldClockZones::cityName(QString::fromLatin1(c.id)), QString::fromLatin1(c.name));
    // Every preset is a zone of the database here.
    for (const char* id : WorldClockZones::common) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(WorldClockZones::zone(QString::fromLatin1(id)).has_value());
    }
    // Ties this preset to its position, so reordering the list fails here. The name comes from the
    // id and therefore has no accent.
    EXPECT_EQ(WorldClockZones::cityName(QString::fromLatin1(WorldClockZones::common[4])), "Sao Paulo");
}
