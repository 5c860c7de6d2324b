#include "core/items/DockItemKind.h"

#include "core/json/JsonFields.h"

#include <QUrl>

namespace pelvane {

namespace {

const QString payloadKey = QStringLiteral("_0");
const QString titleKey = QStringLiteral("title");

bool hasUrl(DockItemKind::Case c)
{
    return c == DockItemKind::Case::app || c == DockItemKind::Case::folder || c == DockItemKind::Case::file
        || c == DockItemKind::Case::link;
}

// The URL text of a payload, kept exactly as written once the URL parser accepts it.
std::expected<QString, Error> readUrl(const QJsonObject& payload)
{
    auto text = requiredString(payload, payloadKey);
    if (!text)
        return text;
    if (text->isEmpty() || !QUrl(*text, QUrl::StrictMode).isValid())
        return std::unexpected(Error {QStringLiteral("Invalid URL string for key \"_0\".")});
    return text;
}

} // namespace

std::expected<DockItemKind, Error> DockItemKind::fromJson(const QJsonObject& object)
{
    std::optional<Case> found;
    int count = 0;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (const auto c = fromRawName<Case>(it.key())) {
            found = c;
            ++count;
        }
    }
    if (count != 1)
        return std::unexpected(Error {QStringLiteral("Invalid number of keys found, expected one.")});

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
    if (tag == Case::link && linkTitle)
        payload.insert(titleKey, *linkTitle);
    if (tag == Case::widget)
        payload.insert(payloadKey, rawName(widgetKind));
    return QJsonObject {{rawName(tag), payload}};
}

bool operator==(const DockItemKind& a, const DockItemKind& b)
{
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
    seed = qHash(static_cast<int>(kind.tag), seed);
    switch (kind.tag) {
    case DockItemKind::Case::app:
    case DockItemKind::Case::folder:
    case DockItemKind::Case::file:
        return qHash(kind.url, seed);
    case DockItemKind::Case::link:
        return qHashMulti(seed, kind.url, kind.linkTitle.has_value(), kind.linkTitle.value_or(QString()));
    case DockItemKind::Case::spacer:
        return seed;
    case DockItemKind::Case::widget:
        return qHash(static_cast<int>(kind.widgetKind), seed);
    }
    return seed;
}

} // namespace pelvane
