/*
 * Cuts a URL into views on the caller's buffer from left to right, copying nothing. The scheme
 * comes off first, then any query and fragment are dropped, and what follows "//" is divided into
 * host, port and path. The port is only checked, not returned.
 */
#include "core/text/URLParts.h"

#include <algorithm>

namespace pelvane {

namespace {

// Where the first of `stops` stands in `text`; its size when none does.
qsizetype firstOf(QStringView text, QStringView stops)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (stops.contains(text[i]))
            return i;
    }
    return text.size();
}

} // namespace

std::optional<URLParts> URLParts::split(QStringView text)
{
    URLParts parts;
    QStringView rest = text;
    // "/a:b" has no scheme because the slash comes first, while "localhost:80" gives the scheme
    // "localhost" and the path "80".
    if (const qsizetype colon = firstOf(text, u":/?#"); colon < text.size() && text[colon] == u':') {
        parts.scheme = text.first(colon);
        rest = text.mid(colon + 1);
    }
    rest = rest.first(firstOf(rest, u"?#"));
    if (!rest.startsWith(u"//")) {
        parts.path = rest;
        return parts;
    }
    parts.hasAuthority = true;
    rest = rest.mid(2);
    const qsizetype end = firstOf(rest, u"/");
    QStringView authority = rest.first(end);
    parts.path = rest.mid(end);
    // Without an "@" lastIndexOf() gives -1, so the + 1 keeps the whole authority.
    authority = authority.mid(authority.lastIndexOf(u'@') + 1);
    QStringView port;
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        parts.host = close < 0 ? authority : authority.first(close + 1);
        if (close >= 0 && authority.mid(close + 1).startsWith(u':'))
            port = authority.mid(close + 2);
    } else if (const qsizetype colon = authority.lastIndexOf(u':'); colon >= 0) {
        parts.host = authority.first(colon);
        port = authority.mid(colon + 1);
    } else {
        parts.host = authority;
    }
    // An empty port passes, so "//host:" gives the same host as "//host".
    if (!std::ranges::all_of(port, [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }))
        return std::nullopt;
    return parts;
}

} // namespace pelvane
