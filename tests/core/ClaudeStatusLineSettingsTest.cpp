#include "core/ai/ClaudeStatusLineSettings.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;
using EditError = ClaudeStatusLineSettings::EditError;

namespace {

const QString hook = QStringLiteral(R"(sh "/home/u/.local/share/pelvane/claude-statusline.sh")");

// Claude Code's own settings as it writes them: two-space indentation, "key": value.
const QString realistic = QStringLiteral(R"({
  "env": {
    "MAX_THINKING_TOKENS": 9007199254740993
  },
  "hooks": {
    "PostToolUse": [
      {
        "matcher": "Edit|Write",
        "hooks": [
          {
            "type": "command",
            "command": "prettier --write \"$FILE\""
          }
        ]
      }
    ]
  },
  "model": "opus"
}
)");

QString withStatusLine(const QString& command)
{
    return QStringLiteral("{\n  \"model\": \"opus\",\n  \"statusLine\": {\n    \"type\": \"command\",\n"
                          "    \"command\": %1\n  }\n}\n")
        .arg(command);
}

TEST(ClaudeStatusLineSettings, ConnectInsertsTheEntryFirstAndDisconnectGivesTheBytesBack)
{
    const auto connected = ClaudeStatusLineSettings::connect(realistic, hook);
    ASSERT_TRUE(connected);
    EXPECT_EQ(connected->former, std::nullopt);
    EXPECT_EQ(connected->text,
        QStringLiteral("{\n  \"statusLine\": {\n    \"type\": \"command\",\n    \"command\": "
                       R"("sh \"/home/u/.local/share/pelvane/claude-statusline.sh\"")"
                       "\n  },")
            + realistic.mid(1));
    EXPECT_EQ(ClaudeStatusLineSettings::command(connected->text), hook);
    EXPECT_EQ(ClaudeStatusLineSettings::disconnect(connected->text, hook, std::nullopt), realistic);
}

TEST(ClaudeStatusLineSettings, AFormerCommandIsReplacedAndPutBack)
{
    const QString original = withStatusLine(R"("~/bin/line.sh --short")");
    const auto connected = ClaudeStatusLineSettings::connect(original, hook);
    ASSERT_TRUE(connected);
    EXPECT_EQ(connected->former, QStringLiteral("~/bin/line.sh --short"));
    EXPECT_EQ(ClaudeStatusLineSettings::command(connected->text), hook);
    EXPECT_EQ(ClaudeStatusLineSettings::disconnect(connected->text, hook, connected->former), original);

    // Stored with escaped slashes, found by the second form, and written back plain.
    const auto escaped = ClaudeStatusLineSettings::connect(withStatusLine(R"("\/usr\/bin\/line")"), hook);
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->former, QStringLiteral("/usr/bin/line"));
    EXPECT_EQ(ClaudeStatusLineSettings::disconnect(escaped->text, hook, escaped->former),
        withStatusLine(R"("/usr/bin/line")"));
}

TEST(ClaudeStatusLineSettings, ConnectCases)
{
    const QString fresh = "{\n  " + ClaudeStatusLineSettings::entry(hook) + "\n}\n";
    const struct {
        const char* name;
        QString text;
        std::expected<QString, EditError> result;
    } cases[] = {
        {"blank", "  \n", fresh},
        {"empty object", " { \n } ", fresh},
        {"one line", R"({"a": 1})", "{\n  " + ClaudeStatusLineSettings::entry(hook) + R"(,"a": 1})"},
        {"already the hook", withStatusLine(ClaudeStatusLineSettings::literals(hook).first()),
            withStatusLine(ClaudeStatusLineSettings::literals(hook).first())},
        {"array", "[1]", std::unexpected(EditError::unreadable)},
        {"words", "statusLine please", std::unexpected(EditError::unreadable)},
        {"trailing comma", R"({"a": 1,})", std::unexpected(EditError::unreadable)},
        {"statusLine of another shape", R"({"statusLine": "echo hi"})", std::unexpected(EditError::notFound)},
        {"command without a string", R"({"statusLine": {"type": "command", "command": 5}})",
            std::unexpected(EditError::notFound)},
        {"command spelled with escapes", withStatusLine(R"("\u0065cho")"),
            std::unexpected(EditError::notFound)},
        // Ours would be a second "statusLine" in the text, and disconnecting could not take it out.
        {"statusLine inside another member", R"({"tools": {"statusLine": "x"}})",
            std::unexpected(EditError::notFound)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto connected = ClaudeStatusLineSettings::connect(c.text, hook);
        ASSERT_EQ(connected.has_value(), c.result.has_value());
        if (connected)
            EXPECT_EQ(connected->text, *c.result);
        else
            EXPECT_EQ(connected.error(), c.result.error());
    }
}

TEST(ClaudeStatusLineSettings, OnlyTheCommandAfterTheKeyIsReplaced)
{
    const QString text
        = QStringLiteral(R"({"note": "old", "statusLine": {"type": "command", "command": "old"}})");
    const auto connected = ClaudeStatusLineSettings::connect(text, hook);
    ASSERT_TRUE(connected);
    EXPECT_TRUE(connected->text.startsWith(R"({"note": "old", "statusLine")"));
}

TEST(ClaudeStatusLineSettings, DisconnectLeavesOthersAloneAndRewritesWhenItMust)
{
    const QString other = withStatusLine(R"("other-tool")");
    EXPECT_EQ(ClaudeStatusLineSettings::disconnect(other, hook, std::nullopt), other);

    // The entry no longer stands as connect wrote it: the object is written again without it.
    const QString edited = QStringLiteral(R"({"big": 9007199254740993, "path": "/a/b", "statusLine": )"
                                          R"({"type": "command", "command": %1}})")
                               .arg(ClaudeStatusLineSettings::literals(hook).first());
    EXPECT_EQ(ClaudeStatusLineSettings::disconnect(edited, hook, std::nullopt),
        QStringLiteral("{\n  \"big\": 9007199254740993,\n  \"path\": \"/a/b\"\n}\n"));

    const auto unreadable = ClaudeStatusLineSettings::disconnect("nope", hook, std::nullopt);
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(unreadable.error(), ClaudeStatusLineSettings::DisconnectError(EditError::unreadable));
}

} // namespace
