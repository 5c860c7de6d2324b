#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace pelvane {

// Where a web site keeps its icon: the icon URLs a page names in its link tags, best first, the
// site's conventional "/favicon.ico", and the name of the file a site's icon is kept under. Pure
// rules on text; no input or output of their own.
struct Favicon {
    // Scores of the candidates; higher is tried first.
    static constexpr int appleTouchScore = 180;
    static constexpr int iconScore = 16;
    static constexpr int anySizeScore = 512;
    static constexpr int svgScore = -1;

    // The icon URLs of a page, best first (equal scores in document order, duplicates kept), with
    // the site's "/favicon.ico" appended when the page did not name it. `page` is the link's URL
    // text, against which relative hrefs resolve.
    static QList<QUrl> candidates(const QString& html, const QString& page);
    // "/favicon.ico" on the page's host and port, over http when the page is http and https
    // otherwise; none when the page has no host.
    static std::optional<QUrl> fallback(const QString& page);
    // "favicon-" + the host in lower case with every character but letters, numbers and "." as
    // "-", + ".png"; none when the URL has no host. Scheme, port and path play no part.
    static std::optional<QString> cacheFileName(const QString& url);
    // The texts of the link tags, in document order. The first ">" ends a tag, also inside quotes.
    static QStringList linkTags(const QString& text);
    // The attributes of one tag: lower-case names, values as written with only "&amp;" decoded.
    static QHash<QString, QString> attributes(const QString& tag);
    // The largest size a "sizes" value names; "any" counts 512.
    static std::optional<int> largestSize(const std::optional<QString>& sizes);
    // The host of a URL text as the URL stores it: percent-encoded, letter case as written; none
    // when the URL has no host.
    static std::optional<QString> storedHost(const QString& url);
};

} // namespace pelvane
