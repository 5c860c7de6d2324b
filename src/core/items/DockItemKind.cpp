#include "core/items/DockItemKind.h"

#include "core/json/JsonFields.h"

#include <QRegularExpression>
#include <QUrl>

namespace pelvane {

namespace {

// Holds the URL or the widget's name, depending on the case. It is part of the stored format, so
// items already saved need it unchanged.
const QString payloadKey = QStringLiteral("_0");
const QString titleKey = QStringLiteral("title");

// Must name the same cases for which fromJson calls readUrl, or a written item could not be read
// back.
bool hasUrl(DockItemKind::Case c)
{
    return c == DockItemKind::Case::app || c == DockItemKind::Case::folder || c == DockItemKind::Case::file
        || c == DockItemKind::Case::link;
}

// An IPv6 address as RFC 3986 writes it: eight groups of one to four hex digits, at most one "::"
// standing for one or more zero groups, and optionally a dotted IPv4 address in place of the last two.
bool isIpv6Address(QStringView text)
{
    static const QRegularExpression group(QStringLiteral("^[0-9A-Fa-f]{1,4}$"));
    static const QRegularExpression ipv4(QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){"
                                                        "3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])$"));
    const qsizetype gap = text.indexOf(QLatin1String("::"));
    // The second search starts one character after the first hit, so the overlapping pairs in
    // ":::" are refused too.
    if (gap >= 0 && text.indexOf(QLatin1String("::"), gap + 1) >= 0)
        return false;
    // Returns the number of 16-bit groups in one side of the address, or -1 if a group is
    // malformed. A dotted IPv4 tail fills 32 bits and so counts as two.
    const auto countGroups = [&](QStringView part, bool mayEndInIpv4) -> int {
        if (part.isEmpty())
            return 0;
        // Empty parts are kept by the split, so a stray colon, as in "1::2:", leaves an empty
        // group that fails the match.
        const auto groups = part.split(u':');
        int count = 0;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const QString g = groups[i].toString();
            if (mayEndInIpv4 && i == groups.size() - 1 && ipv4.match(g).hasMatch())
                count += 2;
            else if (group.match(g).hasMatch())
                ++count;
            else
                return -1;
        }
        return count;
    };
    if (gap < 0)
        return countGroups(text, true) == 8;
    const int before = countGroups(text.first(gap), false);
    const int after = countGroups(text.sliced(gap + 2), true);
    return before >= 0 && after >= 0 && before + after <= 7;
}

// An absolute URI by the grammar of RFC 3986: any letter case, percent escapes anywhere (the host
// included), users, ports, queries and fragments.
bool isAbsoluteUri(const QString& text)
{
    // The expression is assembled from named pieces once, on the first call, and reused
    // afterwards.
    static const QRegularExpression uri([] {
        const QString pct = QStringLiteral("%[0-9A-Fa-f]{2}");
        const QString unreservedOrSub = QStringLiteral("A-Za-z0-9\\-._~!$&'()*+,;=");
        const QString pchar = QStringLiteral("(?:[%1:@]|%2)").arg(unreservedOrSub, pct);
        const QString userinfo = QStringLiteral("(?:[%1:]|%2)*").arg(unreservedOrSub, pct);
        const QString regName = QStringLiteral("(?:[%1]|%2)*").arg(unreservedOrSub, pct);
        // Takes whatever stands between the brackets; the group count of an address is checked in
        // code after the match.
        const QString ipLiteral = QStringLiteral("\\[(?<literal>[^\\]/?#@]*)\\]");
        const QString authority
            = QStringLiteral("(?:%1@)?(?:%2|%3)(?::[0-9]*)?").arg(userinfo, ipLiteral, regName);
        // After "//" come an authority and a path that is empty or starts with "/". The other
        // branch needs a non-empty first segment, so it cannot itself begin with "//".
        const QString hierPart
            = QStringLiteral("(?://%1(?:/%2*)*|/?(?:%2+(?:/%2*)*)?)").arg(authority, pchar);
        const QString tail = QStringLiteral("(?:[/?]|%1)*").arg(pchar);
        return QRegularExpression(
            QStringLiteral("^[A-Za-z][A-Za-z0-9+\\-.]*:%1(?:\\?%2)?(?:#%2)?$").arg(hierPart, tail));
    }());
    const auto match = uri.match(text);
    if (!match.hasMatch())
        return false;
    const QStringView literal = match.capturedView(u"literal");
    // A start of -1 means the host had no brackets. Testing for an empty capture instead would let
    // "[]" through as if it had none.
    if (match.capturedStart(u"literal") < 0)
        return true;
    // The other bracketed form the grammar permits: "v", a hexadecimal version, a dot and an
    // address text, such as "v1.abc".
    static const QRegularExpression future(
        QStringLiteral("^[vV][0-9A-Fa-f]+\\.[A-Za-z0-9\\-._~!$&'()*+,;=:]+$"));
    return isIpv6Address(literal) || future.match(literal).hasMatch();
}

// The URL text of a payload, kept exactly as written once the URL parser accepts it: Qt's strict
// parser, or the RFC 3986 grammar where Qt is stricter than the standard (a percent escape in the host).
std::expected<QString, Error> readUrl(const QJsonObject& payload)
{
    auto text = requiredString(payload, payloadKey);
    if (!text)
        return text;
    // The grammar is consulted only when Qt refuses the text, and an empty text is refused before
    // either is asked.
    if (text->isEmpty() || !(QUrl(*text, QUrl::StrictMode).isValid() || isAbsoluteUri(*text)))
        return std::unexpected(Error {QStringLiteral("Invalid URL string for key \"_0\".")});
    return text;
}

} // namespace

std::expected<DockItemKind, Error> DockItemKind::fromJson(const QJsonObject& object)
{
    std::optional<Case> found;
    int count = 0;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // Keys that name no case are ignored and not counted. An object with both "app" and "link"
        // fails, as does one with neither these nor another known case.
        if (const auto c = fromRawName<Case>(it.key())) {
            found = c;
            ++count;
        }
    }
    if (count != 1)
        return std::unexpected(Error {QStringLiteral("Invalid number of keys found, expected one.")});

    // The payload object is required for every case, so a spacer is stored with an empty one.
    const auto payload = requiredObject(object, rawName(*found));
    if (!payload)
        return std::unexpected(payload.error());

    switch (*found) {
    case Case::app:
    case Case::folder:
    case Case::file: {
        auto url = readUrl(*payload);
        if (!url)
            return std::unexpected(url.error());
        // The widget kind is only a filler here; writing, equality and hashing do not read it for
        // these tags.
        return DockItemKind {*found, std::move(*url), std::nullopt, WidgetKind::clock};
    }
    case Case::link: {
        auto url = readUrl(*payload);
        if (!url)
            return std::unexpected(url.error());
        auto title = optionalString(*payload, titleKey);
        if (!title)
            return std::unexpected(title.error());
        return link(std::move(*url), std::move(*title));
    }
    case Case::spacer:
        return spacer();
    case Case::widget: {
        const auto name = requiredString(*payload, payloadKey);
        if (!name)
            return std::unexpected(name.error());
        const auto kind = fromRawName<WidgetKind>(*name);
        if (!kind)
            return std::unexpected(Error {QStringLiteral("Unknown widget kind \"%1\".").arg(*name)});
        return widget(*kind);
    }
    }
    return std::unexpected(Error {QStringLiteral("Invalid number of keys found, expected one.")});
}

QJsonObject DockItemKind::toJson() const
{
    QJsonObject payload;
    if (hasUrl(tag))
        payload.insert(payloadKey, url);
    // An unset title is left out, while an empty one is written, because equality tells the two
    // apart.
    if (tag == Case::link && linkTitle)
        payload.insert(titleKey, *linkTitle);
    if (tag == Case::widget)
        payload.insert(payloadKey, rawName(widgetKind));
    return QJsonObject {{rawName(tag), payload}};
}

bool operator==(const DockItemKind& a, const DockItemKind& b)
{
    // The same URL as a file and as a folder makes two different kinds. Past this test only fields
    // of the shared tag are compared, and URLs by their exact text.
    if (a.tag != b.tag)
        return false;
    switch (a.tag) {
    case DockItemKind::Case::app:
    case DockItemKind::Case::folder:
    case DockItemKind::Case::file:
        return a.url == b.url;
    case DockItemKind::Case::link:
        return a.url == b.url && a.linkTitle == b.linkTitle;
    case DockItemKind::Case::spacer:
        return true;
    case DockItemKind::Case::widget:
        return a.widgetKind == b.widgetKind;
    }
    return true;
}

size_t qHash(const DockItemKind& kind, size_t seed)
{
    using ::qHash;
    // Hashing must follow operator==: a field that equality ignores must stay out, or equal kinds
    // could land in different hash buckets.
    seed = qHash(static_cast<int>(kind.tag), seed);
    switch (kind.tag) {
    case DockItemKind::Case::app:
    case DockItemKind::Case::folder:
    case DockItemKind::Case::file:
        return qHash(kind.url, seed);
    case DockItemKind::Case::link:
        // Whether a title is set is hashed separately, since value_or makes a missing title look
        // like an empty one.
        return qHashMulti(seed, kind.url, kind.linkTitle.has_value(), kind.linkTitle.value_or(QString()));
    case DockItemKind::Case::spacer:
        // Spacers are all equal, so the tag already mixed into the seed is enough.
        return seed;
    case DockItemKind::Case::widget:
        return qHash(static_cast<int>(kind.widgetKind), seed);
    }
    return seed;
}

} // namespace pelvane
