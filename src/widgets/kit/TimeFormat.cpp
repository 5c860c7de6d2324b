#include "widgets/kit/TimeFormat.h"

#include "core/time/Region.h"

namespace pelvane {

namespace {

// The pattern's unquoted am/pm token ("AP", "ap", "A" or "a"); empty when it has none.
QString dayPeriodToken(const QString& pattern)
{
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'a' || c == u'A'))
            return pattern.mid(
                i, i + 1 < pattern.size() && (pattern[i + 1] == u'p' || pattern[i + 1] == u'P') ? 2 : 1);
    }
    return {};
}

} // namespace

QString TimeFormat::hourMinutePattern(const QLocale& locale)
{
    // Unquoted second and fraction fields go, with the separators written just before them.
    const std::optional<QLocale>& region = Region::current();
    const QString pattern
        = (region && Region::usesTwelveHours(*region) != Region::usesTwelveHours(locale) ? *region : locale)
              .timeFormat(QLocale::ShortFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && (c == u's' || c == u'z')) {
            while (!result.isEmpty() && !result.back().isLetter() && result.back() != u'\'')
                result.chop(1);
            continue;
        }
        result += c;
    }
    return result;
}

TimeFormat TimeFormat::withSeconds() const
{
    // The first unquoted minute field, and what stands between it and the hour field before it.
    bool quoted = false;
    qsizetype hourEnd = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\'')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == u'h' || c == u'H') {
            hourEnd = i + 1;
        } else if (c == u'm') {
            qsizetype end = i;
            while (end < pattern.size() && pattern[end] == u'm')
                ++end;
            QString separator = hourEnd >= 0 ? pattern.mid(hourEnd, i - hourEnd) : QString();
            if (separator.isEmpty() || separator.contains(u'\''))
                separator = QStringLiteral(":");
            QString result = pattern;
            result.insert(end, separator + QStringLiteral("ss"));
            return TimeFormat {result, showsDayPeriod};
        }
    }
    return *this;
}

QString TimeFormat::format(QTime time, const QLocale& locale) const
{
    QString text = locale.toString(time, pattern);
    if (showsDayPeriod)
        return text;
    const QString token = dayPeriodToken(pattern);
    if (token.isEmpty())
        return text;
    const QString marker = locale.toString(time, token);
    const qsizetype at = marker.isEmpty() ? -1 : text.indexOf(marker);
    if (at < 0)
        return text;
    text.remove(at, marker.size());
    // The space that separated the marker goes with it: the one before it, else the one after.
    if (at > 0 && text[at - 1].isSpace())
        text.remove(at - 1, 1);
    else if (at < text.size() && text[at].isSpace())
        text.remove(at, 1);
    return text;
}

} // namespace pelvane
