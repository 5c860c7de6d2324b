#include "core/links/PelvaneURL.h"

#include "core/text/URLParts.h"

#include <QStringDecoder>
#include <QStringList>

namespace pelvane {

namespace {

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The text with its percent-escapes decoded as UTF-8; none on a malformed escape or bytes that are
// no UTF-8. QUrl's decoding is not used: it lets both through.
std::optional<QString> percentDecoded(const QString& text)
{
    if (!text.contains(u'%'))
        return text;
    QByteArray bytes;
    bytes.reserve(text.size());
    const QByteArray encoded = text.toUtf8();
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes += encoded[i];
            continue;
        }
        if (i + 2 >= encoded.size())
            return std::nullopt;
        const int high = hexDigit(char16_t(encoded[i + 1]));
        const int low = hexDigit(char16_t(encoded[i + 2]));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
        i += 2;
    }
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

} // namespace

std::optional<PelvaneURL> PelvaneURL::parse(QStringView text)
{
    // The authority may carry a user before the host and a port after it; neither names the action.
    const auto parts = URLParts::split(text);
    if (!parts || parts->scheme != u"pelvane" || !parts->hasAuthority)
        return std::nullopt;
    const QStringView host = parts->host;
    const QStringView path = parts->path;

    if (host == u"next")
        return PelvaneURL {Action::next, {}};
    if (host == u"previous")
        return PelvaneURL {Action::previous, {}};
    if (host != u"profile")
        return std::nullopt;

    QStringList components;
    for (const QStringView component : path.tokenize(u'/', Qt::SkipEmptyParts))
        components << component.toString();
    const QString joined = components.join(u'/');
    return PelvaneURL {Action::profile, percentDecoded(joined).value_or(joined)};
}

} // namespace pelvane
