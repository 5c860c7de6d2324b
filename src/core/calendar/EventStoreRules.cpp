/*
 * Makes ids, the loaded time window, sort orders and the meeting link from plain values, keeping
 * nothing between calls but constant tables built on first use. The sorts are stable, so entries
 * that compare equal stay in the order they came in. The link search is a chain: linkPattern
 * proposes a piece of text, trimmedLink cuts its end, isOpenableMeetingLink checks scheme and
 * host, and isMeetingHost decides.
 */
#include "core/calendar/EventStoreRules.h"

#include <QCollator>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <charconv>

namespace pelvane {

QString occurrenceID(const QString& eventIdentifier, const QDateTime& start)
{
    const double seconds = double(start.toMSecsSinceEpoch()) / 1000.0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // to_chars writes a whole number without a point: 1718000000000 ms gives "1718000000" and
    // needs the ".0", while 1718000000500 ms already gives "1718000000.5".
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return eventIdentifier + u'-' + text;
}

QString storeItemID(const QString& calendarIdentifier, const QString& uid)
{
    return calendarIdentifier + u'/' + uid;
}

EventWindow eventWindow(const QDateTime& now, const QTimeZone& zone)
{
    // The date is taken in `zone`, since one instant can fall on different dates elsewhere. On 10
    // June the window runs from the start of 10 June to the start of 12 June.
    const QDate today = now.toTimeZone(zone).date();
    return {today.startOfDay(zone), today.addDays(2).startOfDay(zone)};
}

void sortEvents(QList<CalendarEventItem>& events)
{
    std::ranges::stable_sort(events, {}, [](const CalendarEventItem& event) { return event.startDate; });
}

bool isOrderedBefore(const ReminderItem& a, const ReminderItem& b)
{
    if (a.dueDate && b.dueDate && *a.dueDate != *b.dueDate)
        return *a.dueDate < *b.dueDate;
    if (a.dueDate.has_value() != b.dueDate.has_value())
        return a.dueDate.has_value();
    // Here the due dates are equal or both missing. Two missing creation dates must compare as
    // false both ways, or the sort would have no strict order to work with.
    if (!a.creationDate)
        return b.creationDate.has_value();
    return b.creationDate && *a.creationDate < *b.creationDate;
}

QList<ReminderItem> mergeReminders(QList<ReminderItem> fetched, const QList<ReminderItem>& lingering)
{
    QSet<QString> ids;
    for (const ReminderItem& item : fetched)
        ids.insert(item.id);
    // A fetched reminder wins over its lingering copy.
    for (const ReminderItem& item : lingering)
        if (!ids.contains(item.id))
            fetched.append(item);
    std::ranges::stable_sort(fetched, isOrderedBefore);
    return fetched;
}

void sortCalendars(QList<EventStoreCalendar>& calendars)
{
    const QCollator collator;
    std::ranges::stable_sort(
        calendars, [&collator](const EventStoreCalendar& a, const EventStoreCalendar& b) {
            if (const int order = collator.compare(a.title, b.title); order != 0)
                return order < 0;
            // Without the id, calendars with equal titles would depend on the order they arrive
            // in.
            return a.id < b.id;
        });
}

const QStringList& meetingHosts()
{
    static const QStringList hosts {QStringLiteral("zoom.us"), QStringLiteral("meet.google.com"),
        QStringLiteral("teams.microsoft.com"), QStringLiteral("teams.live.com"),
        QStringLiteral("whereby.com"), QStringLiteral("webex.com"), QStringLiteral("facetime.apple.com")};
    return hosts;
}

namespace {

// Links with a scheme, and bare host names followed by a path.
const QRegularExpression& linkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@.-])(?:([a-z][a-z0-9+.-]*)://\S+|(?:[a-z0-9-]+\.)+[a-z]{2,}/\S*))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// What ends a sentence or encloses a link is not part of it.
QString trimmedLink(QString text)
{
    static const QString trailing = QStringLiteral(".,;:!?)]}>'\"\u2019\u201D");
    while (!text.isEmpty() && trailing.contains(text.back()))
        text.chop(1);
    return text;
}

bool isMeetingHost(const QString& host)
{
    // The added dot matters: "us02web.zoom.us" matches "zoom.us", "notzoom.us" does not.
    return std::ranges::any_of(meetingHosts(),
        [&host](const QString& entry) { return host == entry || host.endsWith(u'.' + entry); });
}

} // namespace

bool isOpenableMeetingLink(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !parsed.host().isEmpty();
}

std::optional<QString> findVideoCallLink(const QList<std::optional<QString>>& texts)
{
    for (const std::optional<QString>& text : texts) {
        if (!text || text->isEmpty())
            continue;
        auto matches = linkPattern().globalMatch(*text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            QString link = trimmedLink(match.captured(0));
            if (match.captured(1).isEmpty())
                link.prepend(QStringLiteral("http://"));
            if (!isOpenableMeetingLink(link))
                continue;
            // The encoded host is ASCII, with international names in their "xn--" form, so it
            // compares directly with the table's entries.
            const QString host
                = QString::fromLatin1(QUrl(link).host(QUrl::FullyEncoded).toLatin1()).toLower();
            if (isMeetingHost(host))
                return link;
        }
    }
    return std::nullopt;
}

} // namespace pelvane
