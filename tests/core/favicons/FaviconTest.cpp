/*
 * Checks how favicon addresses are worked out from a page's HTML and its own address, and what
 * file name a page address maps to for the cache. The tests share no state and can run in any
 * order. Most hold a table of inputs with expected results and loop over it; the other two look
 * closely at how one tag is cut out of the HTML and split into attributes.
 */
#include "core/favicons/Favicon.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

// Comparing texts rather than QUrl values keeps order and repeats visible, and a failed comparison
// prints readable addresses.
QStringList texts(const QList<QUrl>& urls)
{
    QStringList result;
    for (const QUrl& url : urls)
        result.append(url.toString());
    return result;
}

// The expected lists pin down the ranking. An icon with sizes 192x192 comes first, then an
// apple-touch icon without sizes, then the apple-touch icon of 57x57, then a plain icon. SVG icons
// go behind these whatever their sizes say, and the host's favicon.ico closes the list. A tag with
// an empty href or without rel adds nothing.
TEST(FaviconCandidates, OrderAndSkippedTags)
{
    // The page lies in a folder, so the href "icon.png" must resolve to /blog/icon.png while
    // "/a.png" starts at the host root. Its https scheme is also what "//cdn.example.net/i.png"
    // takes on.
    const QString page = QStringLiteral("https://example.com/blog/post.html");
    const struct {
        const char* name;
        const char* html;
        // The whole list in order, so a missing, extra or misplaced candidate fails the case.
        QStringList expected;
    } cases[] = {
        {"no link tags gives the fallback alone", "<html><body>hi</body></html>",
            {"https://example.com/favicon.ico"}},
        {"sizes beat the apple-touch base, apple 57 sits between apple and icon",
            R"(<link rel="icon" href="/plain.png">
               <link rel="apple-touch-icon" sizes="57x57" href="/a57.png">
               <link rel="apple-touch-icon" href="/apple.png">
               <link rel="icon" sizes="192x192" href="/i192.png">)",
            {"https://example.com/i192.png", "https://example.com/apple.png", "https://example.com/a57.png",
                "https://example.com/plain.png", "https://example.com/favicon.ico"}},
        {"equal scores keep document order, duplicates stay",
            R"(<link rel="icon" href="/b.png"><link rel="icon" href="/a.png"><link rel="icon" href="/b.png">)",
            {"https://example.com/b.png", "https://example.com/a.png", "https://example.com/b.png",
                "https://example.com/favicon.ico"}},
        {"svg by type or extension goes after the rest, before the fallback",
            R"(<link rel="icon" type="image/svg+xml" sizes="any" href="/logo.svg?x">
               <link rel="icon" href="/mark.SVG">
               <link rel="icon" type="image/SVG+xml" href="/upper.png">
               <link rel="icon" href="/small.png">)",
            {"https://example.com/upper.png", "https://example.com/small.png",
                "https://example.com/logo.svg?x", "https://example.com/mark.SVG",
                "https://example.com/favicon.ico"}},
        {"scheme-relative and folder-relative hrefs",
            R"(<link rel="icon" href="//cdn.example.net/i.png"><link rel="icon" href="icon.png">)",
            {"https://cdn.example.net/i.png", "https://example.com/blog/icon.png",
                "https://example.com/favicon.ico"}},
        {"data and other schemes never become candidates",
            R"(<link rel="icon" href="data:image/png;base64,AAAA"><link rel="icon" href="ftp://example.com/i.ico">)",
            {"https://example.com/favicon.ico"}},
        {"rel in any case, shortcut icon counts, a tab joins one token, mask-icon is no icon",
            "<link rel=\"ICON\" href=\"/a.png\"><link rel='Shortcut Icon' href='/b.png'>"
            "<link rel=\"shortcut\ticon\" href=\"/c.png\"><link rel=\"mask-icon\" href=\"/d.png\">"
            "<link rel=\"manifest\" href=\"/m.json\"><link href=\"/norel.png\"><link rel=\"icon\" href=\"\">",
            {"https://example.com/a.png", "https://example.com/b.png", "https://example.com/favicon.ico"}},
        {"the page's own favicon.ico is not appended twice", R"(<link rel="icon" href="/favicon.ico">)",
            {"https://example.com/favicon.ico"}},
        {"the same path with a query is another URL", R"(<link rel="icon" href="/favicon.ico?v=2">)",
            {"https://example.com/favicon.ico?v=2", "https://example.com/favicon.ico"}},
        {"&amp; is decoded, other entities stay", R"(<link rel="icon" href="/i.png?a=1&amp;b=2&lt;">)",
            {"https://example.com/i.png?a=1&b=2&lt;", "https://example.com/favicon.ico"}},
        {"a tag over two lines, unquoted values", "<LINK\n rel=icon\n href=/two.png\n>",
            {"https://example.com/two.png", "https://example.com/favicon.ico"}},
    };
    for (const auto& c : cases) {
        // All cases fail on the same line below, so the trace is what tells them apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts(Favicon::candidates(QString::fromUtf8(c.html), page)), c.expected);
    }
}

// A tag ends at the first greater-than sign, even one between quotes. The text found here is
// therefore cut off inside the title value, and the rel and href after it are lost.
TEST(FaviconCandidates, GreaterThanInsideAQuotedValueEndsTheTag)
{
    const auto tags = Favicon::linkTags(QStringLiteral(R"(<link title="a>b" rel="icon" href="/x.png">)"));
    // Stops the test on an empty list, because first() needs at least one element.
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags.first(), QStringLiteral(R"(<link title="a>)"));
    // The one candidate left is the fallback. Had the tag been read to its real end, /x.png would
    // have made it two.
    EXPECT_TRUE(Favicon::candidates(QStringLiteral(R"(<link title="a>b" rel="icon" href="/x.png">)"),
                    QStringLiteral("https://example.com/"))
                    .size()
        == 1);
}

// Names are stored in lower case, so REL and rel are one key and the later value "b" replaces "a".
// Spaces around the equals sign are allowed, an unquoted value ends before the closing bracket,
// and a name without a value gets no entry.
TEST(FaviconCandidates, AttributesLaterNameWinsBareFlagsIgnored)
{
    const auto map = Favicon::attributes(QStringLiteral(R"(<link async REL="a" rel='b' Href = x&amp;y>)"));
    EXPECT_EQ(map.value(QStringLiteral("rel")), QStringLiteral("b"));
    EXPECT_EQ(map.value(QStringLiteral("href")), QStringLiteral("x&y"));
    EXPECT_FALSE(map.contains(QStringLiteral("async")));
}

// Sizes are split at spaces and the largest number wins, with "any" in either case counting as
// 512. Tokens without a number are passed over: "big 12x12" gives 12. In the tab case both sizes
// form one token, and its leading 16 is what is read.
TEST(FaviconSizes, LargestSize)
{
    const struct {
        // A missing attribute and an empty one are separate inputs, yet both give no size.
        std::optional<QString> sizes;
        std::optional<int> expected;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("16x16 32x32"), 32},
        {QStringLiteral("32X32"), 32},
        {QStringLiteral("x48"), 48},
        {QStringLiteral("any"), 512},
        {QStringLiteral("16x16 ANY"), 512},
        {QStringLiteral("  64x64   8x8 "), 64},
        {QStringLiteral("16x16\t32x32"), 16}, // a tab is no separator
        {QStringLiteral("+24x24"), 24},
        {QStringLiteral("big 12x12"), 12},
        {QStringLiteral("x"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizes.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(Favicon::largestSize(c.sizes), c.expected);
    }
}

// Only scheme, host and port survive; path, query, fragment and user info are dropped. A scheme
// other than http or https turns into https when there is a host, as for ftp, and an address
// without a host has no fallback.
TEST(FaviconFallback, SchemeHostAndPort)
{
    const struct {
        const char* page;
        std::optional<QString> expected;
    } cases[] = {
        {"http://example.com/a", QStringLiteral("http://example.com/favicon.ico")},
        {"https://example.com:8443/a?q#f", QStringLiteral("https://example.com:8443/favicon.ico")},
        {"ftp://example.com/file", QStringLiteral("https://example.com/favicon.ico")},
        {"http://user:pw@example.com:81", QStringLiteral("http://example.com:81/favicon.ico")},
        {"file:///etc/passwd", std::nullopt},
        {"mailto:a@b.c", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const auto url = Favicon::fallback(QString::fromUtf8(c.page));
        EXPECT_EQ(url ? std::optional(url->toString()) : std::nullopt, c.expected);
    }
}

// The name depends on the host alone, so scheme, port and path make no difference. The host is
// lower-cased and characters such as the underscore, brackets and colons become dashes. A
// non-ASCII letter is percent-encoded first: the two UTF-8 bytes C3 BC turn into "-c3-bc".
TEST(FaviconCacheFileName, OneNamePerHost)
{
    const struct {
        // One literal in the table is split before "cher" because a hex escape takes in as many
        // hex digits as follow, and the c would be read as part of it.
        const char* url;
        std::optional<QString> expected;
    } cases[] = {
        {"https://Example.COM/a", QStringLiteral("favicon-example.com.png")},
        {"http://example.com:8080/b?c", QStringLiteral("favicon-example.com.png")},
        {"https://my_host-name.example/", QStringLiteral("favicon-my-host-name.example.png")},
        {"https://b\xC3\xBC"
         "cher.de/",
            QStringLiteral("favicon-b-c3-bccher.de.png")},
        {"https://[::1]:8080/", QStringLiteral("favicon----1-.png")},
        {"file:///tmp/x", std::nullopt},
        {"mailto:a@b.c", std::nullopt},
        {"not a url", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Favicon::cacheFileName(QString::fromUtf8(c.url)), c.expected);
    }
}

} // namespace
} // namespace pelvane
