/*
 * Finds the icon addresses a page offers, best first, and names the cache file for a site's icon.
 * candidates drives the search: linkTags cuts the link tags out of the HTML, attributes reads each
 * one, largestSize scores it by its stated sizes, and fallback adds the site's /favicon.ico.
 * storedHost supplies the host to both fallback and cacheFileName, so they start from the same
 * spelling. The HTML is matched with patterns rather than parsed.
 */
#include "core/favicons/Favicon.h"

#include "core/text/StrictInteger.h"
#include "core/text/URLParts.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace pelvane {

namespace {

// Works on UTF-8 bytes, so one character can give several escapes: "ü" is C3 BC and becomes
// "%C3%BC". ASCII, "%" included, passes unchanged.
QString percentEncodedNonAscii(const QString& text)
{
    QString result;
    for (const char byte : text.toUtf8()) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80)
            result += QChar(value);
        else
            result += QStringLiteral("%%1").arg(value, 2, 16, QChar(u'0')).toUpper();
    }
    return result;
}

} // namespace

std::optional<QString> Favicon::storedHost(const QString& url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return std::nullopt;
    // QUrl lower-cases and IDN-converts the host, so the host is read from the text itself.
    const auto parts = URLParts::split(url);
    if (!parts || !parts->hasAuthority || parts->host.isEmpty())
        return std::nullopt;
    return percentEncodedNonAscii(parts->host.toString());
}

QStringList Favicon::linkTags(const QString& text)
{
    static const QRegularExpression tag(
        QStringLiteral(R"(<link\b[^>]*>)"), QRegularExpression::CaseInsensitiveOption);
    QStringList tags;
    for (auto it = tag.globalMatch(text); it.hasNext();)
        tags.append(it.next().captured(0));
    return tags;
}

QHash<QString, QString> Favicon::attributes(const QString& tag)
{
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([a-zA-Z-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
    QHash<QString, QString> map;
    for (auto it = attribute.globalMatch(tag); it.hasNext();) {
        const auto match = it.next();
        QString value;
        // At most one of these groups takes part in a match: the double-quoted, the single-quoted
        // or the bare value.
        for (const int group : {2, 3, 4}) {
            if (match.capturedStart(group) >= 0) {
                value = match.captured(group);
                break;
            }
        }
        // HTML writes "&" in an address as "&amp;"; left alone, "?a=1&amp;b=2" would ask for a
        // different query.
        value.replace(QLatin1String("&amp;"), QLatin1String("&"));
        // Lower-case names let candidates find "REL" under "rel"; when an attribute is repeated,
        // the last one wins.
        map.insert(match.captured(1).toLower(), value);
    }
    return map;
}

// Takes the first number of each piece, so "16x16 180x180" gives 180. Pieces without a usable
// number are skipped; if none is left the result is none, and candidates keeps the score it took
// from rel.
std::optional<int> Favicon::largestSize(const std::optional<QString>& sizes)
{
    if (!sizes)
        return std::nullopt;
    const QString lower = sizes->toLower();
    if (lower.contains(QLatin1String("any")))
        return anySizeScore;
    std::optional<int> largest;
    for (const QString& piece : lower.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(u'x', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        const auto number = strictInteger(parts.first());
        if (!number || *number > std::numeric_limits<int>::max() || *number < std::numeric_limits<int>::min())
            continue;
        largest = std::max(largest.value_or(std::numeric_limits<int>::min()), int(*number));
    }
    return largest;
}

QList<QUrl> Favicon::candidates(const QString& html, const QString& page)
{
    struct Candidate {
        QUrl url;
        int score;
    };
    const QUrl base(page);
    QList<Candidate> found;
    for (const QString& tag : linkTags(html)) {
        const auto attributes = Favicon::attributes(tag);
        const auto rel = attributes.constFind(QStringLiteral("rel"));
        if (rel == attributes.cend())
            continue;
        const QString href = attributes.value(QStringLiteral("href"));
        if (href.isEmpty())
            continue;
        const QUrl relative(href, QUrl::StrictMode);
        if (!relative.isValid())
            continue;
        const QUrl url = base.resolved(relative);
        // A relative address has taken its scheme from the page by now; "data:" and other schemes
        // are dropped.
        if (!url.isValid()
            || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            continue;
        // Whole words are compared, so "shortcut icon" counts and "mask-icon" does not.
        const QStringList tokenList = rel->toLower().split(u' ', Qt::SkipEmptyParts);
        const QSet<QString> tokens(tokenList.cbegin(), tokenList.cend());
        int score = 0;
        if (tokens.contains(QStringLiteral("apple-touch-icon"))
            || tokens.contains(QStringLiteral("apple-touch-icon-precomposed")))
            score = appleTouchScore;
        else if (tokens.contains(QStringLiteral("icon")))
            score = iconScore;
        else
            continue;
        const auto type = attributes.constFind(QStringLiteral("type"));
        const QString path = url.path();
        const qsizetype dot = path.lastIndexOf(u'.');
        // The dot must come after the last slash: "/v1.svg/logo" has no svg extension. With no dot
        // the index is -1, which fails the test too, so sliced is not reached.
        const bool svgPath
            = dot > path.lastIndexOf(u'/') && path.sliced(dot + 1).toLower() == QLatin1String("svg");
        if ((type != attributes.cend() && type->contains(QLatin1String("svg"))) || svgPath) {
            score = svgScore;
        } else {
            const auto sizes = attributes.constFind(QStringLiteral("sizes"));
            if (const auto size
                = largestSize(sizes == attributes.cend() ? std::nullopt : std::optional(*sizes)))
                score = *size;
        }
        found.append({url, score});
    }
    // Stable, so that icons with equal scores stay in page order.
    std::stable_sort(
        found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    QList<QUrl> urls;
    for (const Candidate& candidate : found)
        urls.append(candidate.url);
    // Added after the sort, so the guessed address comes last unless a tag already named it.
    if (const auto site = fallback(page); site && !urls.contains(*site))
        urls.append(*site);
    return urls;
}

std::optional<QUrl> Favicon::fallback(const QString& page)
{
    const auto host = storedHost(page);
    if (!host)
        return std::nullopt;
    const int port = QUrl(page).port();
    // The scheme as written: "HTTP" is no plain "http".
    const auto parts = URLParts::split(page);
    const QString scheme
        = parts && parts->scheme == u"http" ? QStringLiteral("http") : QStringLiteral("https");
    QString text = scheme + QLatin1String("://") + *host;
    if (port >= 0)
        text += u':' + QString::number(port);
    const QUrl url(text + QLatin1String("/favicon.ico"), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QString> Favicon::cacheFileName(const QString& url)
{
    const auto host = storedHost(url);
    if (!host)
        return std::nullopt;
    QString mapped = host->toLower();
    if (mapped.isEmpty())
        return std::nullopt;
    // Keeping only letters, digits and dots leaves no path separator in the name: "b%c3%bccher.de"
    // becomes "b-c3-bccher.de". Scheme and port play no part, so pages of one host share a file.
    for (QChar& c : mapped) {
        if (!c.isLetterOrNumber() && c != u'.')
            c = u'-';
    }
    return QLatin1String("favicon-") + mapped + QLatin1String(".png");
}

} // namespace pelvane
