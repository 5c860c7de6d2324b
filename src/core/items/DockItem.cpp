#include "core/items/DockItem.h"

#include "core/Texts.h"
#include "core/items/FolderSettings.h"
#include "core/json/JsonFields.h"

#include <QFileInfo>

namespace pelvane {

namespace {

const QString idKey = QStringLiteral("id");
const QString kindKey = QStringLiteral("kind");
const QString settingsKey = QStringLiteral("settings");

// The last non-empty component of a URL's path, percent-decoded; "/" for the root itself.
QString lastPathComponent(const QString& urlText)
{
    // Split before decoding, so that an encoded "/" inside a name does not split it.
    const QString path = QUrl(urlText).path(QUrl::FullyEncoded);
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return path.startsWith(u'/') ? QStringLiteral("/") : QString();
    return QUrl::fromPercentEncoding(parts.last().toUtf8());
}

// The position of the dot that starts a name's extension, or -1. A leading dot starts a hidden
// name, not an extension.
qsizetype extensionDot(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? dot : -1;
}

QString withoutExtension(const QString& name)
{
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? name : name.left(dot);
}

QString extension(const QString& name)
{
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// A file's or folder's name as shown to the user. Linux file managers show the file name itself.
QString displayName(const QString& urlText)
{
    return lastPathComponent(urlText);
}

// The host as it is written in the URL text (percent escapes and letter case kept, no user, port
// or IPv6 brackets); none when the URL has no authority or an empty host.
std::optional<QString> hostAsWritten(const QString& urlText)
{
    if (QUrl(urlText).scheme().isEmpty() && !urlText.startsWith(QLatin1String("//")))
        return std::nullopt;
    const qsizetype colon = urlText.indexOf(u':');
    const qsizetype afterScheme = urlText.startsWith(QLatin1String("//")) ? 0 : colon + 1;
    if (!QStringView(urlText).sliced(afterScheme).startsWith(QLatin1String("//")))
        return std::nullopt;
    const qsizetype start = afterScheme + 2;
    qsizetype end = start;
    while (end < urlText.size() && urlText[end] != u'/' && urlText[end] != u'?' && urlText[end] != u'#')
        ++end;
    QString host = urlText.sliced(start, end - start);
    if (const qsizetype at = host.lastIndexOf(u'@'); at >= 0)
        host = host.sliced(at + 1);
    if (host.startsWith(u'[')) {
        const qsizetype close = host.indexOf(u']');
        host = close < 0 ? host.sliced(1) : host.sliced(1, close - 1);
    } else if (const qsizetype port = host.indexOf(u':'); port >= 0) {
        host.truncate(port);
    }
    if (host.isEmpty())
        return std::nullopt;
    return host;
}

} // namespace

std::optional<QString> DockItem::fileURL() const
{
    if (kind.is(Kind::Case::app) || kind.is(Kind::Case::folder) || kind.is(Kind::Case::file))
        return kind.url;
    return std::nullopt;
}

QString DockItem::title() const
{
    switch (kind.tag) {
    case Kind::Case::app:
        return withoutExtension(lastPathComponent(kind.url));
    case Kind::Case::folder:
        return folderName(*this).value_or(displayName(kind.url));
    case Kind::Case::file:
        return displayName(kind.url);
    case Kind::Case::link:
        if (kind.linkTitle)
            return *kind.linkTitle;
        return hostAsWritten(kind.url).value_or(kind.url);
    case Kind::Case::spacer:
        return Text::localized("Spacer");
    case Kind::Case::widget:
        return pelvane::title(kind.widgetKind);
    }
    return {};
}

SpacerSize DockItem::spacerSize() const
{
    return settings.value(spacerSizeSettingsKey) == rawName(SpacerSize::small) ? SpacerSize::small
                                                                               : SpacerSize::regular;
}

QSet<QString> DockItem::stateSettingKeys(WidgetKind kind)
{
    if (kind == WidgetKind::hydration)
        return {QStringLiteral("count"), QStringLiteral("day"), QStringLiteral("history")};
    return {};
}

DockItem DockItem::duplicated() const
{
    DockItem copy {QUuid::createUuid(), kind, settings};
    if (kind.is(Kind::Case::widget)) {
        for (const QString& key : stateSettingKeys(kind.widgetKind))
            copy.settings.remove(key);
    }
    return copy;
}

DockItem::Kind DockItem::kindForDropped(const QUrl& url)
{
    const QString text = url.toString(QUrl::FullyEncoded);
    if (!url.isLocalFile())
        return Kind::link(text);
    // Decided by the name alone, so an application that is not there (yet) still becomes an app.
    if (extension(lastPathComponent(text)) == QLatin1String("app"))
        return Kind::app(text);
    // Linux has no packages: a directory is a folder, anything else (or nothing) a file. Symbolic
    // links are followed, so a link to a folder is a folder.
    const QFileInfo info(url.toLocalFile());
    if (info.exists() && info.isDir())
        return Kind::folder(text);
    // On Linux an application is a desktop entry: one that exists is kept as an application.
    if (info.isFile() && extension(lastPathComponent(text)) == QLatin1String("desktop"))
        return Kind::app(text);
    return Kind::file(text);
}

std::expected<DockItem, Error> DockItem::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::unexpected(typeMismatch(QStringLiteral("item"), QStringLiteral("an object"), value));
    const QJsonObject object = value.toObject();

    const auto idText = requiredString(object, idKey);
    if (!idText)
        return std::unexpected(idText.error());
    const auto id = uuidFromText(*idText);
    if (!id)
        return std::unexpected(Error {QStringLiteral("Invalid UUID string for key \"id\".")});

    const auto kindObject = requiredObject(object, kindKey);
    if (!kindObject)
        return std::unexpected(kindObject.error());
    auto kind = Kind::fromJson(*kindObject);
    if (!kind)
        return std::unexpected(kind.error());

    const auto settingsObject = requiredObject(object, settingsKey);
    if (!settingsObject)
        return std::unexpected(settingsObject.error());
    QMap<QString, QString> settings;
    for (auto it = settingsObject->constBegin(); it != settingsObject->constEnd(); ++it) {
        if (!it->isString())
            return std::unexpected(typeMismatch(it.key(), QStringLiteral("a string"), *it));
        settings.insert(it.key(), it->toString());
    }
    return DockItem {*id, std::move(*kind), std::move(settings)};
}

QJsonObject DockItem::toJson() const
{
    QJsonObject settingsObject;
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
        settingsObject.insert(it.key(), it.value());
    return QJsonObject {
        {idKey, uuidText(id)},
        {kindKey, kind.toJson()},
        {settingsKey, settingsObject},
    };
}

size_t qHash(const DockItem& item, size_t seed)
{
    seed = qHashMulti(seed, item.id, item.kind);
    // QMap iterates in key order, so equal maps hash alike however they were filled.
    for (auto it = item.settings.constBegin(); it != item.settings.constEnd(); ++it)
        seed = qHashMulti(seed, it.key(), it.value());
    return seed;
}

} // namespace pelvane
