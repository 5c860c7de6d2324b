/*
 * Derives short date patterns from a locale's long one, keeping its order of fields and its
 * punctuation. The long pattern is split into field runs and literal text, the year is dropped
 * with the text that belonged to it, and the rest is put together with short month and weekday
 * names. One variant keeps the weekday, the other removes it too, and both fall back to a fixed
 * pattern when a needed field is absent. Formatting keeps the last locale's pattern for the next
 * call.
 */
#include "widgets/kit/DateLineFormat.h"

#include <QList>

namespace pelvane {

namespace {

// A piece of a date pattern: a run of one field letter, or literal text as written (quotes kept).
struct Token {
    QChar field; // null for literal text
    QString text;
};

bool isFieldLetter(QChar c)
{
    return c == u'd' || c == u'M' || c == u'y';
}

QList<Token> tokens(const QString& pattern)
{
    QList<Token> result;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // The quote itself falls through to the literal text. In "d 'de' MMMM" the quoted d is
        // therefore no field, and the pieces are "d", " 'de' " and "MMMM". A doubled quote flips
        // the state twice and leaves it as it was.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && isFieldLetter(c)) {
            if (result.isEmpty() || result.last().field != c)
                result.append(Token {c, {}});
            result.last().text += c;
            continue;
        }
        if (result.isEmpty() || !result.last().field.isNull())
            result.append(Token {QChar(), {}});
        result.last().text += c;
    }
    return result;
}

// The nearest field from `from` on in the direction of `step` (1 or -1), or -1. A start outside
// the list is allowed and finds nothing, so callers can pass a neighbour's index unchecked.
qsizetype fieldIndex(const QList<Token>& pieces, qsizetype from, int step)
{
    for (qsizetype i = from; i >= 0 && i < pieces.size(); i += step) {
        if (!pieces[i].field.isNull())
            return i;
    }
    return -1;
}

bool isWeekday(const Token& token)
{
    // One or two letters are the day's number, three or more the weekday's name.
    return token.field == u'd' && token.text.size() >= 3;
}

void dropYear(QList<Token>& pieces)
{
    const qsizetype year = [&] {
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (pieces[i].field == u'y')
                return i;
        }
        return qsizetype(-1);
    }();
    if (year < 0)
        return;
    // Which side has fields left decides how much text goes with the year: "dddd, MMMM d, yyyy"
    // becomes "dddd, MMMM d", and "d yyyy MMMM" becomes "d MMMM".
    const qsizetype before = fieldIndex(pieces, year - 1, -1);
    const qsizetype after = fieldIndex(pieces, year + 1, 1);
    if (after < 0 && before >= 0) // last: from the field before it to the end ("d MMMM yyyy 'г'.")
        pieces.erase(pieces.begin() + before + 1, pieces.end());
    else if (before < 0 && after >= 0) // first: up to the field after it ("yyyy年M月")
        pieces.erase(pieces.begin(), pieces.begin() + after);
    else if (year > 0 && pieces[year - 1].field.isNull()) // between: with the text before it
        pieces.erase(pieces.begin() + year - 1, pieces.begin() + year + 1);
    else
        pieces.removeAt(year);
}

} // namespace

QString DateLineFormat::pattern(const QLocale& locale)
{
    QList<Token> pieces = tokens(locale.dateFormat(QLocale::LongFormat));
    dropYear(pieces);
    bool hasDay = false;
    bool hasMonth = false;
    bool hasWeekday = false;
    QString result;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Token& piece = pieces[i];
        if (isWeekday(piece)) {
            hasWeekday = true;
            // A weekday right after a field or a letter would run into it, so it gets brackets:
            // "M月d日dddd" becomes "M月d日(ddd)". After a space, a comma or an opening bracket it
            // stays bare.
            const bool sticks = i > 0
                && (!pieces[i - 1].field.isNull()
                    || (!pieces[i - 1].text.isEmpty() && pieces[i - 1].text.back().isLetter()));
            result += sticks ? QStringLiteral("(ddd)") : QStringLiteral("ddd");
        } else if (piece.field == u'd') {
            hasDay = true;
            result += piece.text;
        } else if (piece.field == u'M') {
            hasMonth = true;
            // Only a month by name is shortened; a numeric "M" or "MM" stays as the locale writes
            // it.
            result += piece.text.size() >= 3 ? QStringLiteral("MMM") : piece.text;
        } else {
            result += piece.text;
        }
    }
    // A line lacking one of the three would mislead, so the whole pattern is replaced, not
    // patched.
    if (!hasDay || !hasMonth || !hasWeekday)
        return QStringLiteral("ddd d MMM");
    return result;
}

QString DateLineFormat::dayMonthPattern(const QLocale& locale)
{
    QList<Token> pieces = tokens(locale.dateFormat(QLocale::LongFormat));
    dropYear(pieces);
    const qsizetype weekday = [&] {
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (isWeekday(pieces[i]))
                return i;
        }
        return qsizetype(-1);
    }();
    if (weekday >= 0) {
        const qsizetype before = fieldIndex(pieces, weekday - 1, -1);
        const qsizetype after = fieldIndex(pieces, weekday + 1, 1);
        if (before < 0 && after >= 0) // first: up to the field after it ("dddd, MMMM d")
            pieces.erase(pieces.begin(), pieces.begin() + after);
        else
            pieces.removeAt(weekday);
        // Last: the separators left at the end go; words and a day's dot stay ("M月d日(dddd)",
        // "MMMM d., dddd").
        const auto separator = [](QChar c) { return c.isSpace() || QStringView(u",(（-").contains(c); };
        // Removing the weekday can leave two literal pieces side by side, hence the loop. From
        // "日(" and ")" the second empties and is dropped, then the first is cut to "日", which ends
        // it. "., " is cut to "." in the same way.
        while (after < 0 && !pieces.isEmpty() && pieces.last().field.isNull()) {
            QString& text = pieces.last().text;
            while (!text.isEmpty() && (separator(text.back()) || text.back() == u')'))
                text.chop(1);
            if (!text.isEmpty())
                break;
            pieces.removeLast();
        }
    }
    bool hasDay = false;
    bool hasMonth = false;
    QString result;
    for (const Token& piece : std::as_const(pieces)) {
        if (piece.field == u'd' && !isWeekday(piece)) {
            hasDay = true;
            result += piece.text;
        } else if (piece.field == u'M') {
            hasMonth = true;
            result += piece.text.size() >= 3 ? QStringLiteral("MMM") : piece.text;
        } else if (piece.field.isNull()) {
            result += piece.text;
        }
    }
    // Without a weekday to remove, the pieces come here untouched; the check covers patterns
    // lacking a day or a month.
    if (!hasDay || !hasMonth)
        return QStringLiteral("d MMM");
    return result.trimmed();
}

QString DateLineFormat::format(QDate date, const QLocale& locale)
{
    // Main thread only, like every view that draws the line.
    static QLocale cachedLocale(QLocale::C);
    static QString cachedPattern = pattern(cachedLocale);
    // Splitting the pattern again for each drawn line is avoided while the locale stays the same;
    // both statics must change together.
    if (locale != cachedLocale) {
        cachedLocale = locale;
        cachedPattern = pattern(locale);
    }
    return locale.toString(date, cachedPattern);
}

} // namespace pelvane
