/*
 * Turns settings text and the JSON answers of a stocks service into typed values, and builds the
 * URLs that request those answers. Settings text is split and measured in user-perceived
 * characters, so a separator carrying a combining mark no longer separates. For an answer,
 * decodeQuote and decodeSearch parse the body, check each array element through chartResult or
 * searchQuote, and only then choose what to keep, so one wrongly typed field they read fails the
 * whole answer. Failures travel upward as values, and nothing is remembered between calls apart
 * from the constant default list.
 */
#include "core/stocks/Stocks.h"

#include "core/json/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <functional>

namespace pelvane {

namespace {

constexpr int maximumSymbolLength = 20;
// The largest whole number a JSON reader holds exactly.
constexpr double largestExactInteger = 9007199254740992.0; // 2^53

// The user-perceived characters of a text, in order.
QList<QStringView> graphemes(QStringView text)
{
    // The views point into the caller's text and copy nothing, so that text must outlive the list.
    QList<QStringView> result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), int(text.size()));
    qsizetype start = 0;
    // The finder gives the end of the next character and -1 after the last one, so an empty text
    // yields an empty list.
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

// The pieces between separators, compared as whole user-perceived characters; empty pieces dropped.
QStringList splitAt(QStringView text, const std::function<bool(QStringView)>& isSeparator)
{
    QStringList pieces;
    QString piece;
    for (const QStringView grapheme : graphemes(text)) {
        if (isSeparator(grapheme)) {
            // Neighbouring separators leave nothing between them: "AAPL,, MSFT" split at commas
            // and spaces gives just AAPL and MSFT.
            if (!piece.isEmpty())
                pieces.append(piece);
            piece.clear();
        } else {
            piece += grapheme;
        }
    }
    // The last piece has no separator behind it to trigger the append in the loop.
    if (!piece.isEmpty())
        pieces.append(piece);
    return pieces;
}

// Matches only a character made of that single code unit: "=" followed by a combining accent is
// one longer character and does not match.
bool isCharacter(QStringView grapheme, QChar c)
{
    return grapheme.size() == 1 && grapheme.front() == c;
}

// How many code units at the start of a text join the character written before them (combining marks,
// joiners): written after a separator they would make one character with it and hide it.
qsizetype joiningStart(QStringView text)
{
    if (text.isEmpty())
        return 0;
    // With an accent mark and then "A", the first character is "=" plus the mark, two code units,
    // so the result is 1. With "A" alone it is "=" and the result is 0.
    const QString afterSeparator = u'=' + text.toString();
    return graphemes(afterSeparator).front().size() - 1;
}

// Expects a whole code point, so a caller walking UTF-16 must join surrogate pairs first. Marks
// are accepted here; whether one may stand first is decided in isValidSymbol.
bool isSymbolCharacter(char32_t code)
{
    if (code == U'.' || code == U'-' || code == U'^' || code == U'=')
        return true;
    switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return true;
    default:
        return false;
    }
}

QString trimmedBy(const QString& text, const std::function<bool(QChar)>& isTrimmed)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text[start]))
        ++start;
    // Stopping at start keeps the length from going negative when the whole text is trimmed away;
    // the result is then empty.
    while (end > start && isTrimmed(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Line breaks do not count as blank here, unlike in isSearchBlank, so trimmedName keeps them.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Blanks and every line break.
bool isSearchBlank(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:
        return true;
    default:
        return c.category() == QChar::Separator_Space || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    }
}

StocksError malformed(const QString& description)
{
    return {StocksError::Kind::malformed, description};
}

StocksError malformed(const Error& error)
{
    return malformed(error.description);
}

// A missing key and an explicit null both come back as no value, which is why the optional readers
// below accept either.
std::expected<std::optional<QJsonValue>, StocksError> member(const QJsonObject& object, const QString& key)
{
    const auto found = object.constFind(key);
    if (found == object.constEnd() || found->isNull())
        return std::optional<QJsonValue>();
    return std::optional<QJsonValue>(*found);
}

// A finite JSON number.
std::expected<double, StocksError> number(const QJsonValue& value, const QString& key)
{
    if (!value.isDouble())
        return std::unexpected(malformed(typeMismatch(key, QStringLiteral("a number"), value)));
    const double result = value.toDouble();
    if (!std::isfinite(result))
        return std::unexpected(malformed(key + QStringLiteral(" is not a finite number")));
    return result;
}

// A JSON number without a fraction that a reader holds exactly.
std::expected<qint64, StocksError> integer(const QJsonValue& value, const QString& key)
{
    const auto result = number(value, key);
    if (!result)
        return std::unexpected(result.error());
    // The default passed here marks a value that has no qint64 form; the next check rejects that
    // marker.
    const qint64 whole = value.toInteger(std::numeric_limits<qint64>::max());
    // Both forms are tested because the double may already be rounded: 9007199254740993 reads as
    // 9007199254740992.0, which passes the first two tests, but the qint64 form still shows the
    // excess. 1.5 fails the first test. The double is compared before std::abs is applied to the
    // qint64, so the smallest qint64 never reaches that call.
    if (std::trunc(*result) != *result || std::abs(*result) > largestExactInteger
        || whole == std::numeric_limits<qint64>::max() || std::abs(whole) > qint64(largestExactInteger))
        return std::unexpected(malformed(key + QStringLiteral(" is not a whole number")));
    return whole;
}

std::expected<std::optional<double>, StocksError> optionalFinite(
    const QJsonObject& object, const QString& key)
{
    const auto value = member(object, key);
    if (!value || !*value)
        return std::optional<double>();
    const auto result = number(**value, key);
    if (!result)
        return std::unexpected(result.error());
    return std::optional<double>(*result);
}

std::expected<std::optional<qint64>, StocksError> optionalInteger(
    const QJsonObject& object, const QString& key)
{
    const auto value = member(object, key);
    if (!value || !*value)
        return std::optional<qint64>();
    const auto result = integer(**value, key);
    if (!result)
        return std::unexpected(result.error());
    return std::optional<qint64>(*result);
}

// Wraps the shared string reader only to turn its error into a malformed StocksError; the other
// readers here build theirs directly.
std::expected<std::optional<QString>, StocksError> optionalText(const QJsonObject& object, const QString& key)
{
    const auto result = optionalString(object, key);
    if (!result)
        return std::unexpected(malformed(result.error()));
    return *result;
}

std::expected<std::optional<QJsonArray>, StocksError> optionalArray(
    const QJsonObject& object, const QString& key)
{
    const auto value = member(object, key);
    if (!value || !*value)
        return std::optional<QJsonArray>();
    if (!(*value)->isArray())
        return std::unexpected(malformed(typeMismatch(key, QStringLiteral("an array"), **value)));
    return std::optional<QJsonArray>((*value)->toArray());
}

std::expected<std::optional<QJsonObject>, StocksError> optionalObject(
    const QJsonObject& object, const QString& key)
{
    const auto value = member(object, key);
    if (!value || !*value)
        return std::optional<QJsonObject>();
    if (!(*value)->isObject())
        return std::unexpected(malformed(typeMismatch(key, QStringLiteral("an object"), **value)));
    return std::optional<QJsonObject>((*value)->toObject());
}

std::expected<QJsonObject, StocksError> rootObject(const QByteArray& body)
{
    // Text that does not parse and a valid document with another root, such as an array, are both
    // malformed, with different descriptions.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::unexpected(malformed(error.errorString()));
    if (!document.isObject())
        return std::unexpected(malformed(QStringLiteral("the answer is not a JSON object")));
    return document.object();
}

// Reads the seconds as UTC, so the result does not depend on the machine's time zone. The key
// serves only the error text.
std::expected<QDateTime, StocksError> instant(qint64 seconds, const QString& key)
{
    const QDateTime result = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    if (!result.isValid())
        return std::unexpected(malformed(key + QStringLiteral(" is out of range")));
    return result;
}

// One element of a chart answer's "result", every listed field checked.
struct ChartResult {
    QString symbol;
    std::optional<QString> currency;
    std::optional<double> price;
    std::optional<double> chartPreviousClose;
    std::optional<double> previousClose;
    std::optional<qint64> priceHint;
    std::optional<QString> longName;
    std::optional<QString> shortName;
    std::optional<QDateTime> marketTime;
    // Times and closes are filled independently and may differ in length; decodeQuote decides
    // whether they can be paired. An empty entry in closes is a gap that holds its position.
    QList<QDateTime> times;
    QList<std::optional<double>> closes;
};

// Unwraps a result into a new variable, or returns its error from the enclosing function. It
// expands to several statements, so it needs braces around it under an if or a loop. It also
// declares a second variable with "Read" appended, so each target name can be used once per scope
// and must not clash with names such as metaRead.
#define PELVANE_TRY(target, expression)                                                                      \
    auto target##Read = (expression);                                                                        \
    if (!target##Read)                                                                                       \
        return std::unexpected(target##Read.error());                                                        \
    auto target = std::move(*target##Read)

std::expected<ChartResult, StocksError> chartResult(const QJsonValue& value)
{
    if (!value.isObject())
        return std::unexpected(
            malformed(typeMismatch(QStringLiteral("result"), QStringLiteral("an object"), value)));
    const QJsonObject object = value.toObject();
    // The meta object and its symbol are the only required parts; the other fields may be absent
    // but must have the right type when present.
    const auto metaRead = requiredObject(object, QStringLiteral("meta"));
    if (!metaRead)
        return std::unexpected(malformed(metaRead.error()));
    const QJsonObject& meta = *metaRead;
    const auto symbol = requiredString(meta, QStringLiteral("symbol"));
    if (!symbol)
        return std::unexpected(malformed(symbol.error()));

    ChartResult result;
    result.symbol = *symbol;
    PELVANE_TRY(currency, optionalText(meta, QStringLiteral("currency")));
    PELVANE_TRY(price, optionalFinite(meta, QStringLiteral("regularMarketPrice")));
    PELVANE_TRY(chartPreviousClose, optionalFinite(meta, QStringLiteral("chartPreviousClose")));
    PELVANE_TRY(previousClose, optionalFinite(meta, QStringLiteral("previousClose")));
    PELVANE_TRY(priceHint, optionalInteger(meta, QStringLiteral("priceHint")));
    PELVANE_TRY(longName, optionalText(meta, QStringLiteral("longName")));
    PELVANE_TRY(shortName, optionalText(meta, QStringLiteral("shortName")));
    PELVANE_TRY(marketSeconds, optionalInteger(meta, QStringLiteral("regularMarketTime")));
    result.currency = currency;
    result.price = price;
    result.chartPreviousClose = chartPreviousClose;
    result.previousClose = previousClose;
    result.priceHint = priceHint;
    result.longName = longName;
    result.shortName = shortName;
    // Zero seconds is a real instant and is kept, since the test asks whether a value is present,
    // not whether it is nonzero.
    if (marketSeconds) {
        PELVANE_TRY(marketTime, instant(*marketSeconds, QStringLiteral("regularMarketTime")));
        result.marketTime = marketTime;
    }

    PELVANE_TRY(timestamps, optionalArray(object, QStringLiteral("timestamp")));
    if (timestamps) {
        for (const QJsonValue& entry : *timestamps) {
            // Unlike a close, a null timestamp is an error, because integer accepts numbers only.
            PELVANE_TRY(seconds, integer(entry, QStringLiteral("timestamp")));
            PELVANE_TRY(time, instant(seconds, QStringLiteral("timestamp")));
            result.times.append(time);
        }
    }

    PELVANE_TRY(indicators, optionalObject(object, QStringLiteral("indicators")));
    // An element without indicators or quotes is still valid: its closes stay empty and the price
    // from meta can be used.
    if (!indicators)
        return result;
    PELVANE_TRY(quotes, optionalArray(*indicators, QStringLiteral("quote")));
    if (!quotes)
        return result;
    // Every quote entry is checked, but only the first supplies the closes. If the first has no
    // "close" array, the closes stay empty even when a later entry has one.
    for (qsizetype i = 0; i < quotes->size(); ++i) {
        const QJsonValue quote = quotes->at(i);
        if (!quote.isObject())
            return std::unexpected(
                malformed(typeMismatch(QStringLiteral("quote"), QStringLiteral("an object"), quote)));
        PELVANE_TRY(closes, optionalArray(quote.toObject(), QStringLiteral("close")));
        if (!closes)
            continue;
        QList<std::optional<double>> values;
        for (const QJsonValue& entry : *closes) {
            // Nulls are kept as gaps so that index i still refers to the same moment as times[i].
            if (entry.isNull()) {
                values.append(std::nullopt);
                continue;
            }
            PELVANE_TRY(close, number(entry, QStringLiteral("close")));
            values.append(close);
        }
        if (i == 0)
            result.closes = std::move(values);
    }
    return result;
}

// The raw fields of one search hit, kept optional so that decodeSearch can tell an absent value
// from one that rules the hit out.
struct SearchQuote {
    std::optional<QString> symbol;
    std::optional<QString> shortName;
    std::optional<QString> longName;
    std::optional<QString> exchange;
    std::optional<QString> quoteType;
    std::optional<QString> type;
    std::optional<bool> isYahooFinance;
};

std::expected<SearchQuote, StocksError> searchQuote(const QJsonValue& value)
{
    if (!value.isObject())
        return std::unexpected(
            malformed(typeMismatch(QStringLiteral("quotes"), QStringLiteral("an object"), value)));
    const QJsonObject object = value.toObject();
    SearchQuote quote;
    // Each JSON key is tied to the member it fills, so a further text field needs one member and
    // one row. The keys "shortname" and "longname" are all lower case here, unlike in the chart
    // answer.
    const struct {
        const char* key;
        std::optional<QString> SearchQuote::*field;
    } texts[] = {
        {"symbol", &SearchQuote::symbol},
        {"shortname", &SearchQuote::shortName},
        {"longname", &SearchQuote::longName},
        {"exchDisp", &SearchQuote::exchange},
        {"quoteType", &SearchQuote::quoteType},
        {"typeDisp", &SearchQuote::type},
    };
    for (const auto& text : texts) {
        PELVANE_TRY(read, optionalText(object, QString::fromLatin1(text.key)));
        quote.*text.field = read;
    }
    const auto flag = optionalBool(object, QStringLiteral("isYahooFinance"));
    if (!flag)
        return std::unexpected(malformed(flag.error()));
    quote.isYahooFinance = *flag;
    return quote;
}

#undef PELVANE_TRY

// Escapes the UTF-8 bytes of a symbol for use as one path segment: "^GSPC" becomes "%5EGSPC",
// while "BRK-B" stays as it is.
QByteArray encodedSymbol(const QString& symbol)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray result;
    for (const char c : symbol.toUtf8()) {
        // Plain char may be signed; without the conversion a byte of 0x80 or more could give a
        // negative index into hex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
            || byte == '.' || byte == '-' || byte == '=') {
            result.append(c);
        } else {
            result.append('%').append(hex[byte >> 4]).append(hex[byte & 0xF]);
        }
    }
    return result;
}

} // namespace

namespace Stocks {

const QStringList& defaultSymbols()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QStringList symbols {QStringLiteral("AAPL"), QStringLiteral("MSFT"), QStringLiteral("NVDA")};
    return symbols;
}

std::optional<QString> baseURL(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    QString result = url.toString(QUrl::FullyEncoded);
    while (result.endsWith(u'/'))
        result.chop(1);
    return result;
}

bool isValidSymbol(const QString& text)
{
    if (text.isEmpty() || joiningStart(text) > 0)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        // A valid pair is tested as one code point and the extra step skips its second half, which
        // would otherwise be taken for a lone surrogate.
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(code)) {
            return false; // a lone half of a pair is no character at all
        }
        if (!isSymbolCharacter(code))
            return false;
    }
    // Length is measured in characters, so a letter with two combining marks counts once although
    // it has three code points.
    return graphemes(text).size() <= maximumSymbolLength;
}

QString upperCased(const QString& text)
{
    // QString's mapping is Unicode's default one and ignores the locale ("i" stays "I" in Turkish).
    return text.toUpper();
}

QString trimmedName(const QString& text)
{
    QString name = trimmedBy(text, isBlank);
    // Removing leading marks can uncover blanks, and trimming those can uncover more marks, so
    // both repeat until neither is left. Each pass removes at least one code unit and an empty
    // name gives 0, so the loop ends.
    while (const qsizetype joining = joiningStart(name))
        name = trimmedBy(name.mid(joining), isBlank);
    return name;
}

QStringList symbolPieces(const QString& text)
{
    QStringList pieces = splitAt(text, [](QStringView g) {
        return isCharacter(g, u',') || isCharacter(g, u';') || isCharacter(g, u' ') || isCharacter(g, u'\n')
            || isCharacter(g, u'\t');
    });
    // Upper-casing comes before any validity check by the caller, since it can change the length:
    // "ß" becomes "SS".
    for (QString& piece : pieces)
        piece = upperCased(piece);
    return pieces;
}

QStringList parseSymbols(const std::optional<QString>& text)
{
    if (!text)
        return defaultSymbols();
    QStringList symbols;
    for (const QString& symbol : symbolPieces(*text)) {
        // Repeats are found after upper-casing, so "aapl;AAPL;msft" gives AAPL and MSFT, in order
        // of first appearance.
        if (isValidSymbol(symbol) && !symbols.contains(symbol))
            symbols.append(symbol);
    }
    return symbols.isEmpty() ? defaultSymbols() : symbols;
}

QMap<QString, QString> parseNames(const std::optional<QString>& text)
{
    QMap<QString, QString> names;
    if (!text)
        return names;
    for (const QString& piece : splitAt(*text, [](QStringView g) { return isCharacter(g, u';'); })) {
        // The key runs from the first character that is not "=" to the next "="; the value is all after.
        const QList<QStringView> characters = graphemes(piece);
        qsizetype i = 0;
        while (i < characters.size() && isCharacter(characters[i], u'='))
            ++i;
        QString key;
        for (; i < characters.size() && !isCharacter(characters[i], u'='); ++i)
            key += characters[i];
        // No "=" followed the key, as in plain "AAPL", so there is no name to store.
        if (i >= characters.size())
            continue;
        QString value;
        for (++i; i < characters.size(); ++i)
            value += characters[i];
        key = upperCased(trimmedName(key));
        value = trimmedName(value);
        // A later entry for the same key replaces the earlier one: "aapl=One;AAPL=Two" leaves Two.
        if (isValidSymbol(key) && !value.isEmpty())
            names.insert(key, value);
    }
    return names;
}

std::optional<QString> serializeNames(const QMap<QString, QString>& names)
{
    // The map orders its keys by UTF-16 code units, which differs from code point order once
    // surrogate pairs occur, hence the separate sort. Being stable, it keeps the map's order for
    // keys whose composed forms are equal.
    QStringList keys = names.keys();
    // By code points of the composed form, which for ASCII is byte order.
    std::ranges::stable_sort(keys, [](const QString& a, const QString& b) {
        return a.normalized(QString::NormalizationForm_C).toUcs4()
            < b.normalized(QString::NormalizationForm_C).toUcs4();
    });
    QStringList entries;
    for (const QString& key : keys) {
        QString name;
        // The separators are dropped from the name, so "A;B=C" is stored as "ABC"; a ";" left in
        // would end the entry early when it is read.
        for (const QStringView g : graphemes(names.value(key)))
            if (!isCharacter(g, u';') && !isCharacter(g, u'='))
                name += g;
        // Trimming follows the removal, which can leave a blank or a joining mark at the start. A
        // name with nothing left is not stored.
        name = trimmedName(name);
        if (!name.isEmpty())
            entries.append(key + u'=' + name);
    }
    if (entries.isEmpty())
        return std::nullopt;
    return entries.join(u';');
}

std::optional<double> change(double price, std::optional<double> previousClose)
{
    if (!previousClose || *previousClose == 0)
        return std::nullopt;
    // The result is a fraction, not a percentage: 110 against 100 gives 0.1. Dividing by the
    // previous close is why 0 is turned away above.
    return (price - *previousClose) / *previousClose;
}

std::optional<QUrl> chartURL(const QString& symbol, StockRange range, const QString& base)
{
    // "." and ".." would be read as path steps and send the request elsewhere.
    if (!isValidSymbol(symbol) || symbol == QLatin1String(".") || symbol == QLatin1String(".."))
        return std::nullopt;
    // The base is expected without a trailing slash, the form baseURL returns.
    const QString text = base + QStringLiteral("/v8/finance/chart/")
        + QString::fromLatin1(encodedSymbol(symbol)) + QStringLiteral("?range=")
        + StockRanges::rawValue(range) + QStringLiteral("&interval=") + StockRanges::interval(range);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::expected<StockQuote, StocksError> decodeQuote(const QByteArray& body)
{
    const auto root = rootObject(body);
    if (!root)
        return std::unexpected(root.error());
    const auto chart = requiredObject(*root, QStringLiteral("chart"));
    if (!chart)
        return std::unexpected(malformed(chart.error()));
    const auto results = optionalArray(*chart, QStringLiteral("result"));
    if (!results)
        return std::unexpected(results.error());
    QList<ChartResult> decoded;
    // A missing, null or empty result list is not malformed; it leaves decoded empty and ends as
    // an unknown symbol.
    if (*results) {
        for (const QJsonValue& value : **results) {
            auto result = chartResult(value);
            if (!result)
                return std::unexpected(result.error());
            decoded.append(std::move(*result));
        }
    }
    // Only the first element supplies the quote, yet all were decoded above, so an error in a
    // later one has already failed the answer.
    if (decoded.isEmpty() || !decoded.first().price)
        return std::unexpected(StocksError::unknownSymbol());
    const ChartResult& result = decoded.first();

    StockQuote quote;
    quote.symbol = result.symbol;
    quote.price = *result.price;
    // The close before the charted range takes precedence; the plain previous close is used only
    // when that one is absent.
    quote.previousClose = result.chartPreviousClose ? result.chartPreviousClose : result.previousClose;
    quote.currency = result.currency;
    // The hint is limited to 0 through 6 before narrowing to int, so 9 becomes 6 and -1 becomes 0;
    // without a hint two digits are used.
    quote.fractionDigits = result.priceHint ? int(std::clamp<qint64>(*result.priceHint, 0, 6)) : 2;
    // Compared before gaps are dropped, while indexes still match. With times t0, t1, t2 and
    // closes 5, null, 7, the quote gets 5, 7 and t0, t2. If the lengths differ, no timestamps are
    // added, so no close is given a wrong time.
    const bool paired = result.times.size() == result.closes.size();
    for (qsizetype i = 0; i < result.closes.size(); ++i) {
        if (!result.closes[i])
            continue;
        quote.closes.append(*result.closes[i]);
        if (paired)
            quote.timestamps.append(result.times[i]);
    }
    // A blank long name means no name: the short name is not tried then.
    if (const auto name = result.longName ? result.longName : result.shortName) {
        if (const QString trimmed = trimmedName(*name); !trimmed.isEmpty())
            quote.name = trimmed;
    }
    quote.marketTime = result.marketTime;
    return quote;
}

std::optional<QUrl> searchURL(const QString& text, const QString& base)
{
    // Only the ends are trimmed; blanks inside the text remain and are escaped as "%20".
    const QString query = trimmedBy(text, isSearchBlank);
    if (query.isEmpty())
        return std::nullopt;
    QUrl url(base + QStringLiteral("/v1/finance/search"), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    // Every character but the unreserved ones is escaped, so "+", "&" and "=" stay part of the text.
    url.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(query))
            + QStringLiteral("&quotesCount=8&newsCount=0"),
        QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::expected<QList<StockSearchResult>, StocksError> decodeSearch(const QByteArray& body)
{
    const auto root = rootObject(body);
    if (!root)
        return std::unexpected(root.error());
    const auto quotes = optionalArray(*root, QStringLiteral("quotes"));
    if (!quotes)
        return std::unexpected(quotes.error());
    QList<SearchQuote> decoded;
    if (*quotes) {
        for (const QJsonValue& value : **quotes) {
            auto quote = searchQuote(value);
            if (!quote)
                return std::unexpected(quote.error());
            decoded.append(std::move(*quote));
        }
    }
    QList<StockSearchResult> results;
    QSet<QString> taken;
    for (const SearchQuote& quote : decoded) {
        if (!quote.symbol)
            continue;
        const QString symbol = upperCased(*quote.symbol);
        // An absent flag or type does not exclude a hit: comparing an empty optional with a value
        // is false. Only an explicit false or "OPTION" does.
        if (!isValidSymbol(symbol) || quote.isYahooFinance == false
            || quote.quoteType == QLatin1String("OPTION") || taken.contains(symbol))
            continue;
        // Recorded only for accepted hits, so a rejected one does not block a later usable hit
        // with the same symbol.
        taken.insert(symbol);
        // The symbol stands in when no name is given or the chosen one is blank, which keeps the
        // name from being empty.
        QString name = symbol;
        if (const auto chosen = quote.longName ? quote.longName : quote.shortName) {
            if (const QString trimmed = trimmedName(*chosen); !trimmed.isEmpty())
                name = trimmed;
        }
        results.append({symbol, name, quote.exchange, quote.type});
    }
    return results;
}

} // namespace Stocks

} // namespace pelvane
