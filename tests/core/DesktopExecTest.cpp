/*
 * Checks how a program path becomes the quoted command of a desktop entry, and which path is
 * refused.
 */
#include "core/text/DesktopExec.h"

#include <gtest/gtest.h>

using namespace pelvane;

// The program is one quoted argument; the entry file's escaping then doubles every backslash.
TEST(DesktopExec, QuotesAsTheInstallScriptDoes)
{
    // A backslash ends up as four: quoting makes two, the file's escaping doubles them. A percent
    // sign is only doubled, as it otherwise starts a field code.
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/bin/pelvane", R"("/usr/bin/pelvane")"},
        {"/opt/a b/pelvane", R"("/opt/a b/pelvane")"},
        {"/x/100%/p", R"("/x/100%%/p")"},
        {R"(/x/"q"/p)", R"("/x/\\"q\\"/p")"},
        {"/x/$HOME/`id`/p", R"("/x/\\$HOME/\\`id\\`/p")"},
        {R"(/x/a\b/p)", R"("/x/a\\\\b/p")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(desktopExecQuoted(QString::fromUtf8(c.program)), QString::fromUtf8(c.exec));
    }
    EXPECT_EQ(desktopExecQuoted(u"/x/line\nbreak"), std::nullopt);
}
