/*
 * Checks the double quoting of text for a shell command twice: against the exact expected string,
 * and by letting a real shell read the result back.
 */
#include "core/text/ShellQuoting.h"

#include "support/QtPrinters.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace pelvane;

// A backslash goes before a double quote, backslash, dollar sign and backtick. Text with a control
// character gives no value at all, so callers must handle an empty optional.
TEST(ShellQuoting, EscapesWhatTheShellWouldReadInDoubleQuotes)
{
    const struct {
        const char* text;
        std::optional<QString> quoted;
    } cases[] = {
        {"/home/ann/.local/share/pelvane/claude-statusline.sh",
            "\"/home/ann/.local/share/pelvane/claude-statusline.sh\""},
        {"Application Support", "\"Application Support\""},
        {"", "\"\""},
        {R"(a"b\c$d`e'f)", R"("a\"b\\c\$d\`e'f")"},
        {"$(touch pwned)", R"x("\$(touch pwned)")x"},
        {"line\nbreak", std::nullopt},
        {"tab\there", std::nullopt},
        {"del\x7f", std::nullopt},
        {"Grüße ✓", "\"Grüße ✓\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shellDoubleQuoted(QString::fromUtf8(c.text)), c.quoted);
    }
}

TEST(ShellQuoting, TheShellReadsBackTheVeryText)
{
    for (const QString& text : {QString(R"x(it's "mine" $(echo no) `echo no` \ $HOME !x)x"), QString("  ")}) {
        QProcess shell;
        // The optional is dereferenced unchecked, which holds because neither text has a control
        // character. The format adds no line end, so the output can be compared exactly.
        shell.start("/bin/sh", {"-c", "printf '%s' " + *shellDoubleQuoted(text)});
        ASSERT_TRUE(shell.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), text);
    }
}
