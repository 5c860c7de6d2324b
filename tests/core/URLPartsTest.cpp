/*
 * Checks that URLParts::split cuts a text into pieces without changing their case or escapes, and
 * that it refuses a text whose port holds anything but digits. Both tests run a table through
 * split and put the failing text in the trace.
 */
#include "core/text/URLParts.h"

#include <QString>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(URLParts, PartsKeepTheirWrittenForm)
{
    // User info and port are left out of the host, while an IPv6 host keeps its brackets, even an
    // unclosed one. "h?x=/y" has an empty path because the query begins before the slash.
    const struct {
        const char* text;
        const char* scheme;
        bool hasAuthority;
        const char* host;
        const char* path;
    } cases[] = {
        {"https://Example.COM/a/b?q#f", "https", true, "Example.COM", "/a/b"},
        {"pelvane://user:pw@profile:80/Work%20Day", "pelvane", true, "profile", "/Work%20Day"},
        {"http://[::1]:8080/x", "http", true, "[::1]", "/x"},
        {"http://[::1", "http", true, "[::1", ""},
        {"//host.example:1/p", "", true, "host.example", "/p"},
        {"http://host:/", "http", true, "host", "/"},
        {"http://h?x=/y", "http", true, "h", ""},
        {"mailto:a@b", "mailto", false, "", "a@b"},
        {"/local:path", "", false, "", "/local:path"},
        {"HTTP://h%C3%A9", "HTTP", true, "h%C3%A9", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const auto parts = URLParts::split(text);
        ASSERT_TRUE(parts);
        EXPECT_EQ(parts->scheme.toString(), QString::fromUtf8(c.scheme));
        EXPECT_EQ(parts->hasAuthority, c.hasAuthority);
        EXPECT_EQ(parts->host.toString(), QString::fromUtf8(c.host));
        EXPECT_EQ(parts->path.toString(), QString::fromUtf8(c.path));
    }
}

TEST(URLParts, APortOfOtherThanDigitsIsNoURL)
{
    // An empty port passes above, in "host:/"; here one wrong character is enough to refuse the
    // text.
    for (const char* text : {"http://host:8o/", "pelvane://next:x", "http://[::1]:a"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(URLParts::split(QString::fromUtf8(text)));
    }
}

} // namespace
} // namespace pelvane
