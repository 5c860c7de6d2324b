#include "core/items/DockItem.h"
#include "core/items/CanonicalPath.h"
#include "support/MarkingTranslator.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <unordered_set>

using namespace pelvane;
using Case = DockItem::Kind::Case;

namespace {

const QString mismatch = QStringLiteral("Invalid number of keys found, expected one.");

QJsonValue parsed(const char* json)
{
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(QByteArray("[") + json + "]", &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.array().first();
}

QString compact(const QJsonValue& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact));
}

// A link item as the layout file stores it, with `url` as its text.
QJsonObject storedLink(const QString& url)
{
    return {{"id", "0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B"},
        {"kind", QJsonObject {{"link", QJsonObject {{"_0", url}}}}}, {"settings", QJsonObject {}}};
}

// The stored link of `url`, read; checks that it reads and keeps the text exactly as written, in the
// item and when stored again.
std::optional<DockItem> readLinkKeepingItsText(const QString& url)
{
    const QJsonObject stored = storedLink(url);
    const auto read = DockItem::fromJson(stored);
    if (!read) {
        ADD_FAILURE() << "not read: " << read.error().description.toStdString();
        return std::nullopt;
    }
    EXPECT_EQ(read->kind.url, url);
    EXPECT_EQ(read->toJson(), stored);
    return *read;
}

DockItem item(DockItem::Kind kind, QMap<QString, QString> settings = {})
{
    return DockItem {QUuid::createUuid(), std::move(kind), std::move(settings)};
}

} // namespace

TEST(DockItemJson, ReadsKindsStrictly)
{
    // `written` is the kind object written back after reading; null means the item does not read,
    // and then `error`, when given, is the exact description.
    const struct {
        const char* kind;
        const char* written;
        const char* error;
    } cases[] = {
        {R"({"app":{"_0":"file:///Applications/Editor.app/"}})",
            R"({"app":{"_0":"file:///Applications/Editor.app/"}})", nullptr},
        {R"({"app":{"_0":"file:///A.app/"},"folder":{"_0":"file:///B/"}})", nullptr,
            "Invalid number of keys found, expected one."},
        {R"({"app":{"_0":"file:///A.app/"},"stack":{}})", R"({"app":{"_0":"file:///A.app/"}})", nullptr},
        {R"({"stack":{}})", nullptr, "Invalid number of keys found, expected one."},
        {R"({"App":{"_0":"file:///A.app/"}})", nullptr, "Invalid number of keys found, expected one."},
        {R"({})", nullptr, "Invalid number of keys found, expected one."},
        {R"({"app":{}})", nullptr, nullptr},
        {R"({"app":{"_0":""}})", nullptr, nullptr},
        {R"({"app":{"_0":"http://a b/"}})", nullptr, nullptr},
        {R"({"app":null})", nullptr, nullptr},
        {R"({"file":{"_0":1}})", nullptr, nullptr},
        {R"({"folder":{"_0":"file:///B/","extra":true}})", R"({"folder":{"_0":"file:///B/"}})", nullptr},
        {R"({"spacer":{}})", R"({"spacer":{}})", nullptr},
        {R"({"spacer":{"size":"small"}})", R"({"spacer":{}})", nullptr},
        {R"({"spacer":true})", nullptr, nullptr},
        {R"({"spacer":null})", nullptr, nullptr},
        {R"({"link":{"_0":"https://example.com/"}})", R"({"link":{"_0":"https://example.com/"}})", nullptr},
        {R"({"link":{"_0":"https://example.com/","title":null}})",
            R"({"link":{"_0":"https://example.com/"}})", nullptr},
        {R"({"link":{"_0":"https://example.com/","title":""}})",
            R"({"link":{"_0":"https://example.com/","title":""}})", nullptr},
        {R"({"link":{"_0":"https://example.com/","title":5}})", nullptr, nullptr},
        {R"({"widget":{"_0":"timer"}})", R"({"widget":{"_0":"timer"}})", nullptr},
        {R"({"widget":{"_0":"focusTimer"}})", nullptr, nullptr},
        {R"({"widget":{"_0":"Clock"}})", nullptr, nullptr},
        {R"({"widget":{}})", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QByteArray json = QByteArray(R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":)") + c.kind
            + R"(,"settings":{}})";
        const auto read = DockItem::fromJson(parsed(json.constData()));
        if (c.written) {
            ASSERT_TRUE(read.has_value()) << read.error().description.toStdString();
            EXPECT_EQ(compact(read->toJson().value("kind")), compact(parsed(c.written)));
            EXPECT_EQ(DockItem::fromJson(read->toJson()), read);
        } else {
            ASSERT_FALSE(read.has_value());
            if (c.error)
                EXPECT_EQ(read.error().description, QString::fromUtf8(c.error));
            else
                EXPECT_NE(read.error().description, mismatch);
        }
    }

    const auto timer = DockItem::fromJson(parsed(R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B",
        "kind":{"widget":{"_0":"timer"}},"settings":{}})"));
    ASSERT_TRUE(timer.has_value());
    EXPECT_EQ(timer->kind, DockItem::Kind::widget(WidgetKind::focusTimer));
}

TEST(DockItemJson, ReadsIdAndSettingsStrictly)
{
    // `written` is the whole item written back after reading; null means it does not read.
    const struct {
        const char* json;
        const char* written;
    } cases[] = {
        {R"({"id":"0f8e9a3c-1b2d-4e5f-8a9b-0c1d2e3f4a5b","kind":{"spacer":{}},"settings":{}})",
            R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":{"spacer":{}},"settings":{}})"},
        {R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":{"spacer":{}},"settings":{"a":"1"},"x":1})",
            R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":{"spacer":{}},"settings":{"a":"1"}})"},
        {R"({"id":"{0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B}","kind":{"spacer":{}},"settings":{}})", nullptr},
        {R"({"id":"0F8E9A3C1B2D4E5F8A9B0C1D2E3F4A5B","kind":{"spacer":{}},"settings":{}})", nullptr},
        {R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5G","kind":{"spacer":{}},"settings":{}})", nullptr},
        {R"({"id":" 0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":{"spacer":{}},"settings":{}})", nullptr},
        {R"({"kind":{"spacer":{}},"settings":{}})", nullptr},
        {R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","settings":{}})", nullptr},
        {R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":null,"settings":{}})", nullptr},
        {R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":{"spacer":{}}})", nullptr},
        {R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":{"spacer":{}},"settings":null})", nullptr},
        {R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":{"spacer":{}},"settings":{"count":3}})",
            nullptr},
        {R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":{"spacer":{}},"settings":{"a":true}})",
            nullptr},
        {R"({"id":"0F8E9A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B","kind":{"spacer":{}},"settings":{"a":null}})",
            nullptr},
        {R"([])", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = DockItem::fromJson(parsed(c.json));
        if (c.written) {
            ASSERT_TRUE(read.has_value()) << read.error().description.toStdString();
            EXPECT_EQ(compact(read->toJson()), compact(parsed(c.written)));
        } else {
            EXPECT_FALSE(read.has_value());
        }
    }
}

TEST(DockItemJson, ReadsWhatItWrites)
{
    const DockItem items[] = {
        item(DockItem::Kind::app("file:///Applications/Editor.app/"), {{"icon", "/icons/a.png"}}),
        item(DockItem::Kind::folder("file:///home/ana/Downloads/"),
            {{"name", "Inbox"}, {"sort", "dateAdded"}}),
        item(DockItem::Kind::file("file:///home/ana/Notes.txt")),
        item(DockItem::Kind::link("https://example.com/a?b=c#d", QStringLiteral("Example"))),
        item(DockItem::Kind::link("https://example.com/")),
        item(DockItem::Kind::spacer(), {{"size", "small"}}),
        item(DockItem::Kind::widget(WidgetKind::focusTimer)),
        item(DockItem::Kind::widget(WidgetKind::hydration), {{"count", "3"}, {"history", "2026-01-01:8"}}),
    };
    for (const DockItem& original : items) {
        SCOPED_TRACE(compact(original.toJson()).toStdString());
        const QJsonObject json = original.toJson();
        EXPECT_EQ(json.value("id").toString(), original.id.toString(QUuid::WithoutBraces).toUpper());
        EXPECT_TRUE(json.value("settings").isObject());
        // Through text as well, as the layout file stores it.
        const auto again = DockItem::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
        ASSERT_TRUE(again.has_value()) << again.error().description.toStdString();
        EXPECT_EQ(*again, original);
    }
}

TEST(DockItemJson, UrlTextSurvivesByteForByte)
{
    // Anything a URL parser would normalize (scheme and host case, needless escapes, escaped
    // slashes, non-ASCII) must come back exactly as it was stored.
    const char* const urls[] = {
        "HTTPS://Example.COM/Path/%7Euser/?q=%41%2F#Frag",
        "file:///Applications/Editor%20Pro.app/",
        "file:///home/ana/%C3%BCber/",
        "file:///home/ana/über",
        "file:///tmp/a%2Fb",
        "http://[::1]:8080/",
        "mailto:someone@example.com",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        readLinkKeepingItsText(QString::fromUtf8(url));
    }
}

TEST(DockItemJson, KeepsEveryLinkTheUrlGrammarAllows)
{
    // Percent escapes anywhere (the host too), any letter case, users, ports, queries and
    // fragments: each reads, keeps its text, and the link's title is the host as written.
    const struct {
        const char* url;
        const char* title;
    } kept[] = {
        {"https://ex%41mple.com/", "ex%41mple.com"},
        {"http://%65xample.invalid/", "%65xample.invalid"},
        {"HTTP://EX%4d%41MPLE.COM:8443/A%2fB?Q=%7e#F%20G", "EX%4d%41MPLE.COM"},
        {"https://user%40home:p%61ss@host%2Dname.example:8080/p;x=1/q?a=1&b=%26#frag", "host%2Dname.example"},
        {"https://caf%C3%A9.example/men%C3%BC", "caf%C3%A9.example"},
        {"ftp://anonymous@files.example:21/pub/", "files.example"},
        {"http://127.0.0.1:/x?", "127.0.0.1"},
        {"https://example.com?only=query", "example.com"},
        {"https://example.com#only-fragment", "example.com"},
        {"https://sub.ex-ample.co.uk/~ana/!$&'()*+,;=:@/", "sub.ex-ample.co.uk"},
        {"http://[2001:db8::7]:80/", "2001:db8::7"},
        {"http://[v1.fe80::a+en1]/", "v1.fe80::a+en1"},
        {"x-custom+scheme.v2://h%5Fst/", "h%5Fst"},
        {"urn:isbn:0451450523", "urn:isbn:0451450523"},
        {"news:comp.infosystems.www.servers.unix", "news:comp.infosystems.www.servers.unix"},
        {"file:///home/ana/%7Bbraces%7D/", "file:///home/ana/%7Bbraces%7D/"},
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.url);
        const auto read = readLinkKeepingItsText(QString::fromUtf8(c.url));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->title(), QString::fromUtf8(c.title));
    }

    // What the grammar does not allow still fails the item, as before.
    const char* const rejected[] = {
        "",
        "http://a b/",
        "https://ex%4 mple.com/",
        "https://ex%GGmple.com/",
        "https://example.com/%",
        "https://example.com/a%2",
        "http://host:80a/",
        "http://[2001:db8::7/",
        "http://[::1::2]/",
        "http://[12345::1]/",
        "https://exa<mple>.com/",
        "https://example.com/a\"b",
        "http://a^b.example/",
        "1http://example.com/",
    };
    for (const char* url : rejected) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(DockItem::fromJson(storedLink(QString::fromUtf8(url))).has_value());
    }
}

TEST(DockItem, EqualityAndHashing)
{
    const QUuid id = QUuid::createUuid();
    const auto app = [&](const char* url, QMap<QString, QString> settings = {}) {
        return DockItem {id, DockItem::Kind::app(url), std::move(settings)};
    };
    const struct {
        const char* name;
        DockItem a;
        DockItem b;
        bool equal;
    } cases[] = {
        {"same", app("file:///A.app/", {{"icon", "x"}}), app("file:///A.app/", {{"icon", "x"}}), true},
        {"one setting value differs", app("file:///A.app/", {{"icon", "x"}}),
            app("file:///A.app/", {{"icon", "y"}}), false},
        {"one more setting", app("file:///A.app/"), app("file:///A.app/", {{"icon", "x"}}), false},
        {"other id", app("file:///A.app/"),
            DockItem {QUuid::createUuid(), DockItem::Kind::app("file:///A.app/"), {}}, false},
        {"same id, other kind", app("file:///A.app/"),
            DockItem {id, DockItem::Kind::file("file:///A.app/"), {}}, false},
        {"trailing slash", app("file:///A.app/"), app("file:///A.app"), false},
        {"scheme letter case", app("file:///A.app/"), app("FILE:///A.app/"), false},
        {"link title none or empty", DockItem {id, DockItem::Kind::link("https://a.b/"), {}},
            DockItem {id, DockItem::Kind::link("https://a.b/", QString()), {}}, false},
        {"link titles", DockItem {id, DockItem::Kind::link("https://a.b/", QStringLiteral("A")), {}},
            DockItem {id, DockItem::Kind::link("https://a.b/", QStringLiteral("B")), {}}, false},
        {"widget kinds", DockItem {id, DockItem::Kind::widget(WidgetKind::clock), {}},
            DockItem {id, DockItem::Kind::widget(WidgetKind::worldClock), {}}, false},
        {"payload of another case is not compared", DockItem {id, DockItem::Kind::spacer(), {}},
            DockItem {
                id, DockItem::Kind {Case::spacer, "file:///x", QStringLiteral("t"), WidgetKind::stocks}, {}},
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        if (c.equal) {
            EXPECT_EQ(qHash(c.a, 7), qHash(c.b, 7));
            EXPECT_EQ(std::hash<DockItem> {}(c.a), std::hash<DockItem> {}(c.b));
        }
    }

    const std::unordered_set<DockItem> set {cases[0].a, cases[0].b, cases[1].b};
    EXPECT_EQ(set.size(), 2u);
}

TEST(DockItem, TitleByKind)
{
    const struct {
        const char* name;
        DockItem item;
        const char* title;
    } cases[] = {
        {"app bundle", item(DockItem::Kind::app("file:///Applications/Editor.app/")), "Editor"},
        {"app with dots", item(DockItem::Kind::app("file:///Applications/Foo.Bar.app")), "Foo.Bar"},
        {"app percent-decoded", item(DockItem::Kind::app("file:///Applications/Editor%20Pro.app/")),
            "Editor Pro"},
        {"folder", item(DockItem::Kind::folder("file:///home/ana/My%20Files/")), "My Files"},
        {"folder custom name",
            item(DockItem::Kind::folder("file:///home/ana/Downloads/"), {{"name", "Inbox"}}), "Inbox"},
        {"folder empty custom name",
            item(DockItem::Kind::folder("file:///home/ana/Downloads/"), {{"name", ""}}), "Downloads"},
        {"file keeps its extension", item(DockItem::Kind::file("file:///home/ana/report.pdf")), "report.pdf"},
        {"file ignores a custom name",
            item(DockItem::Kind::file("file:///home/ana/report.pdf"), {{"name", "X"}}), "report.pdf"},
        {"link host as written", item(DockItem::Kind::link("https://News.Example.COM/today?x=1")),
            "News.Example.COM"},
        {"link host without user and port", item(DockItem::Kind::link("http://ana:secret@Host.org:8080/x")),
            "Host.org"},
        {"link host keeps escapes", item(DockItem::Kind::link("http://caf%C3%A9.example/")),
            "caf%C3%A9.example"},
        {"link without host", item(DockItem::Kind::link("mailto:someone@example.com")),
            "mailto:someone@example.com"},
        {"link titled", item(DockItem::Kind::link("https://example.com/", QStringLiteral("News"))), "News"},
        {"link titled empty", item(DockItem::Kind::link("https://example.com/", QString())), ""},
        {"widget", item(DockItem::Kind::widget(WidgetKind::quickTimer)), "Timer"},
        {"spacer", item(DockItem::Kind::spacer()), "Spacer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.title(), QString::fromUtf8(c.title));
    }

    const MarkingTranslator translator;
    EXPECT_EQ(item(DockItem::Kind::spacer()).title(), "[Spacer]");
    EXPECT_EQ(item(DockItem::Kind::widget(WidgetKind::airDrop)).title(), "AirDrop");
}

TEST(DockItem, FileUrlOnlyForFileKinds)
{
    EXPECT_EQ(item(DockItem::Kind::app("file:///A.app/")).fileURL(), "file:///A.app/");
    EXPECT_EQ(item(DockItem::Kind::folder("file:///B/")).fileURL(), "file:///B/");
    EXPECT_EQ(item(DockItem::Kind::file("file:///c.txt")).fileURL(), "file:///c.txt");
    EXPECT_EQ(item(DockItem::Kind::link("https://example.com/")).fileURL(), std::nullopt);
    EXPECT_EQ(item(DockItem::Kind::spacer()).fileURL(), std::nullopt);
    EXPECT_EQ(item(DockItem::Kind::widget(WidgetKind::note)).fileURL(), std::nullopt);
}

TEST(DockItem, SpacerSizeIsSmallOnlyForTheExactText)
{
    const struct {
        std::optional<QString> value;
        SpacerSize size;
    } cases[] = {
        {std::nullopt, SpacerSize::regular},
        {"small", SpacerSize::small},
        {"Small", SpacerSize::regular},
        {"regular", SpacerSize::regular},
        {"", SpacerSize::regular},
        {"small ", SpacerSize::regular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("(none)").toStdString());
        DockItem spacer = item(DockItem::Kind::spacer());
        if (c.value)
            spacer.settings.insert(QString(spacerSizeSettingsKey), *c.value);
        EXPECT_EQ(spacer.spacerSize(), c.size);
    }
    EXPECT_EQ(allCases<SpacerSize>(), (std::array {SpacerSize::regular, SpacerSize::small}));
    EXPECT_EQ(fromRawName<SpacerSize>(u"Small"), std::nullopt);
    EXPECT_EQ(title(SpacerSize::small), "Small");
}

TEST(DockItem, DuplicateLeavesOnlyRunTimeStateBehind)
{
    const QMap<QString, QString> hydrationSettings {
        {"count", "3"}, {"day", "2026-01-05"}, {"history", "8,6"}, {"goal", "8"}, {"style", "wide"}};
    const QMap<QString, QString> everything {
        {"count", "3"}, {"day", "x"}, {"history", "y"}, {"icon", "/i.png"}};
    const struct {
        const char* name;
        DockItem original;
        QMap<QString, QString> kept;
    } cases[] = {
        {"hydration", item(DockItem::Kind::widget(WidgetKind::hydration), hydrationSettings),
            {{"goal", "8"}, {"style", "wide"}}},
        {"hydration without state", item(DockItem::Kind::widget(WidgetKind::hydration), {{"goal", "8"}}),
            {{"goal", "8"}}},
        {"clock", item(DockItem::Kind::widget(WidgetKind::clock), everything), everything},
        {"app", item(DockItem::Kind::app("file:///A.app/"), everything), everything},
        {"folder", item(DockItem::Kind::folder("file:///B/"), everything), everything},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DockItem copy = c.original.duplicated();
        EXPECT_NE(copy.id, c.original.id);
        EXPECT_FALSE(copy.id.isNull());
        EXPECT_EQ(copy.kind, c.original.kind);
        EXPECT_EQ(copy.settings, c.kept);
    }

    EXPECT_EQ(DockItem::stateSettingKeys(WidgetKind::hydration), (QSet<QString> {"count", "day", "history"}));
    for (const WidgetKind kind : allCases<WidgetKind>()) {
        if (kind != WidgetKind::hydration) {
            EXPECT_TRUE(DockItem::stateSettingKeys(kind).isEmpty()) << rawName(kind).toStdString();
        }
    }
}

// A real tree: folders, files, an application folder, symbolic links, and names that do not exist.
class DockItemFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QFileInfo(dir.path()).canonicalFilePath();
        QDir top(root);
        for (const char* path : {"Apps/Editor.app/Contents", "Docs", "Upper.APP", "My Folder", "Deep"})
            ASSERT_TRUE(top.mkpath(path));
        for (const char* path : {"/Docs/report.pdf", "/Apps/editor.desktop"}) {
            QFile file(root + path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::link(root + "/Docs", root + "/LinkToDocs"));
        ASSERT_TRUE(QFile::link(root + "/Apps/Editor.app", root + "/Deep/LinkToEditor"));
        ASSERT_TRUE(QFile::link(root + "/Nowhere", root + "/Broken"));
    }

    QString url(const QString& relative) const
    {
        return QUrl::fromLocalFile(root + '/' + relative).toString();
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(DockItemFiles, KindForDropped)
{
    const struct {
        const char* path;
        Case kind;
    } cases[] = {
        {"Apps/Editor.app", Case::app}, {"Apps/Editor.app/", Case::app},
        {"Ghost.app", Case::app}, // missing, but named like an application
        {"Docs", Case::folder}, {"Docs/report.pdf", Case::file}, {"Missing.txt", Case::file},
        {"Upper.APP", Case::folder}, // an extension in other letter case is no application
        {"LinkToDocs", Case::folder}, {"Broken", Case::file},
        {"Apps/editor.desktop", Case::app}, // the application of this platform
        {"Apps/ghost.desktop", Case::file}, // missing: nothing says it is an application
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QUrl dropped(url(c.path));
        const DockItem::Kind kind = DockItem::kindForDropped(dropped);
        EXPECT_EQ(kind.tag, c.kind);
        EXPECT_EQ(kind.url, dropped.toString(QUrl::FullyEncoded));
    }

    const DockItem::Kind web = DockItem::kindForDropped(QUrl("https://example.com/page"));
    EXPECT_EQ(web, DockItem::Kind::link("https://example.com/page"));
}

TEST_F(DockItemFiles, TitlesOfDroppedFiles)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"Apps/Editor.app", "Editor"},
        {"Docs", "Docs"},
        {"Docs/report.pdf", "report.pdf"},
        {"My Folder", "My Folder"},
        {"Upper.APP", "Upper.APP"},
        {"Apps/editor.desktop", "editor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(item(DockItem::kindForDropped(QUrl(url(c.path)))).title(), c.title);
    }
}

TEST_F(DockItemFiles, CanonicalPathNamesEachPlaceOnce)
{
    const QString editor = root + "/Apps/Editor.app";
    const struct {
        QString url;
        QString path;
    } cases[] = {
        {url("Apps/Editor.app/"), editor},
        {url("Apps/Editor.app"), editor},
        {url("Apps/./Editor.app/"), editor},
        {url("Docs/../Apps/Editor.app/"), editor},
        {url("Deep/LinkToEditor"), editor},
        {url("Deep/LinkToEditor/"), editor},
        {url("Deep/LinkToEditor/Contents/.."), editor},
        // ".." after a symbolic link climbs from the link's target, not from the link.
        {url("Deep/LinkToEditor/.."), root + "/Apps"},
        {url("My Folder/"), root + "/My Folder"},
        {"file://" + root + "/My%20Folder/", root + "/My Folder"},
        // Missing paths are standardized all the same, after the part that exists is resolved.
        {url("Nope/../Ghost.app/"), root + "/Ghost.app"},
        {url("LinkToDocs/missing/./x/"), root + "/Docs/missing/x"},
        {"file:///", "/"},
        {"https://example.com/a/./b/", "/a/./b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(canonicalPath(c.url), c.path);
    }
}
