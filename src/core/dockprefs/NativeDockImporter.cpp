#include "core/dockprefs/NativeDockImporter.h"

#include "core/items/SpacerSize.h"

#include <QDir>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace pelvane::NativeDockImporter {

namespace {

std::optional<PlistValue> entry(const PlistValue::Dictionary& dictionary, QLatin1String key)
{
    const auto found = dictionary.constFind(key);
    if (found == dictionary.cend())
        return std::nullopt;
    return *found;
}

// The URL text a tile's URL dictionary names, kept exactly as written; a plain path becomes the
// file URL of that path.
std::optional<QString> url(const std::optional<PlistValue>& value)
{
    const auto dictionary = value ? value->toDictionary() : std::nullopt;
    if (!dictionary)
        return std::nullopt;
    const auto text = entry(*dictionary, QLatin1String("_CFURLString"));
    const auto string = text ? text->toString() : std::nullopt;
    if (!string)
        return std::nullopt;
    if (string->contains(QLatin1String("://"))) {
        if (!QUrl(*string, QUrl::StrictMode).isValid())
            return std::nullopt;
        return *string;
    }
    // A relative path would be read against whatever folder the program runs in, which names
    // nothing the system Dock meant.
    if (!QDir::isAbsolutePath(*string))
        return std::nullopt;
    return QUrl::fromLocalFile(*string).toString(QUrl::FullyEncoded);
}

// The extension of the URL's last path component, ignoring a trailing "/" (an application bundle
// is a folder, and its URL often ends in one). A name that only starts with a dot has none.
QString pathExtension(const QString& urlText)
{
    QString path = QUrl(urlText).path(QUrl::FullyDecoded);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1) : QString();
}

DockItem newItem(DockItem::Kind kind, QMap<QString, QString> settings = {})
{
    return DockItem {QUuid::createUuid(), std::move(kind), std::move(settings)};
}

std::optional<bool> flag(const std::optional<PlistValue>& value)
{
    const auto number = value ? value->toNumber() : std::nullopt;
    if (!number)
        return std::nullopt;
    return *number != 0;
}

// A size: any number but an infinite one or not-a-number, which no bar can be laid out with.
std::optional<double> size(const std::optional<PlistValue>& value)
{
    const auto number = value ? value->toNumber() : std::nullopt;
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

} // namespace

QList<PlistValue::Dictionary> tiles(const std::optional<PlistValue>& list)
{
    const auto array = list ? list->toArray() : std::nullopt;
    if (!array)
        return {};
    QList<PlistValue::Dictionary> result;
    result.reserve(array->size());
    for (const PlistValue& element : *array) {
        auto tile = element.toDictionary();
        if (!tile)
            return {};
        result.append(std::move(*tile));
    }
    return result;
}

Result parse(const QList<PlistValue::Dictionary>& apps, const QList<PlistValue::Dictionary>& others,
    const std::optional<QString>& finderURL)
{
    Result result;
    // The file manager comes first even when a tile names it as well, as in the system Dock.
    if (finderURL)
        result.apps.append(newItem(DockItem::Kind::app(*finderURL)));
    for (const auto& tile : apps) {
        if (auto made = item(tile))
            result.apps.append(std::move(*made));
    }
    for (const auto& tile : others) {
        if (auto made = item(tile))
            result.others.append(std::move(*made));
    }
    return result;
}

std::optional<DockItem> item(const PlistValue::Dictionary& tile)
{
    const auto tileDataValue = entry(tile, QLatin1String("tile-data"));
    const PlistValue::Dictionary tileData = tileDataValue
        ? tileDataValue->toDictionary().value_or(PlistValue::Dictionary {})
        : PlistValue::Dictionary {};
    const auto typeValue = entry(tile, QLatin1String("tile-type"));
    const auto type = typeValue ? typeValue->toString() : std::nullopt;
    if (!type)
        return std::nullopt;

    if (*type == QLatin1String("spacer-tile") || *type == QLatin1String("flex-spacer-tile"))
        return newItem(DockItem::Kind::spacer());
    if (*type == QLatin1String("small-spacer-tile"))
        return newItem(DockItem::Kind::spacer(), {{spacerSizeSettingsKey, rawName(SpacerSize::small)}});
    if (*type == QLatin1String("file-tile")) {
        const auto target = url(entry(tileData, QLatin1String("file-data")));
        if (!target)
            return std::nullopt;
        if (pathExtension(*target) == QLatin1String("app"))
            return newItem(DockItem::Kind::app(*target));
        return newItem(DockItem::Kind::file(*target));
    }
    if (*type == QLatin1String("directory-tile")) {
        const auto target = url(entry(tileData, QLatin1String("file-data")));
        if (!target)
            return std::nullopt;
        return newItem(DockItem::Kind::folder(*target));
    }
    if (*type == QLatin1String("url-tile")) {
        const auto target = url(entry(tileData, QLatin1String("url")));
        if (!target)
            return std::nullopt;
        const auto label = entry(tileData, QLatin1String("label"));
        return newItem(DockItem::Kind::link(*target, label ? label->toString() : std::nullopt));
    }
    return std::nullopt;
}

Settings parseSettings(const Lookup& lookup)
{
    Settings settings;
    settings.iconSize = size(lookup(QStringLiteral("tilesize")));
    settings.magnifies = flag(lookup(QStringLiteral("magnification")));
    settings.magnifiedSize = size(lookup(QStringLiteral("largesize")));
    const auto orientation = lookup(QStringLiteral("orientation"));
    if (const auto text = orientation ? orientation->toString() : std::nullopt)
        settings.edge = fromRawName<DockEdge>(*text);
    settings.autoHide = flag(lookup(QStringLiteral("autohide")));
    return settings;
}

QList<DockItem> dockItems(const Result& tiles, const QList<DockItem>& widgets)
{
    QList<DockItem> items = tiles.apps;
    // The spacer parts the applications from the widgets; with no application before it, it would
    // only leave a gap at the start of the bar.
    if (!items.isEmpty())
        items << newItem(DockItem::Kind::spacer());
    items << widgets;
    items << tiles.others;
    return items;
}

DockSettings dockSettings(const Settings& native)
{
    DockSettings settings;
    if (native.iconSize)
        settings.iconSize = std::clamp(*native.iconSize, 32.0, 96.0);
    if (native.magnifiedSize)
        settings.magnifiedSize = std::min(std::max(*native.magnifiedSize, settings.iconSize), 128.0);
    if (native.edge)
        settings.edge = *native.edge;
    if (native.magnifies)
        settings.magnifies = *native.magnifies;
    return settings;
}

} // namespace pelvane::NativeDockImporter
