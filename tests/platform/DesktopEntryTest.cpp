/*
 * Checks how desktop entry text becomes a DesktopEntry and how its Exec value becomes a program
 * with arguments. An Exec value passes through three stages: parsing undoes the string escapes,
 * splitExec applies the quoting rules, and command puts names, paths and targets in place of the
 * field codes. Because splitting comes before expansion, inserted text is not split again. Most
 * Exec cases go through entryWith, so they cover the stages in that order.
 */
#include "platform/linux/DesktopEntry.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// Wraps the keys in a minimal application entry and parses it. The fixed path is the one the %k
// case expects back. If parsing fails, the failure is recorded and a default entry returned, so
// the calling test goes on.
DesktopEntry entryWith(const QByteArray& keys, const QString& locale = QStringLiteral("C"))
{
    const QByteArray text = "[Desktop Entry]\nType=Application\n" + keys + "\n";
    auto entry = DesktopEntry::parse(text, QStringLiteral("/usr/share/applications/app.desktop"), locale);
    EXPECT_TRUE(entry.has_value());
    return entry.value_or(DesktopEntry {});
}

} // namespace

TEST(DesktopEntry, ReadsOnlyTheDesktopEntryGroupFirstKeyWinning)
{
    // The text mixes what a reader must cope with: an action group before the main one, two lines
    // ending in CRLF, spaces around an equals sign and a repeated Name. Taking the first Exec of
    // the whole file would give the "wrong" command.
    const QByteArray text = "# a comment\n"
                            "[Desktop Action new-window]\n"
                            "Exec=wrong --new-window\n"
                            "[Desktop Entry]\r\n"
                            "Type = Application\r\n"
                            "Name=Text Editor\n"
                            "Name=Second Name\n"
                            "Exec=editor %U\n"
                            "Icon=accessories-text-editor\n"
                            "StartupWMClass=Editor\n"
                            "Terminal=false\n"
                            "NoDisplay=true\n"
                            "Comment=Tab\\tand\\snewline\\nand \\\\ backslash\n"
                            "[Desktop Action private]\n"
                            "Exec=editor --private\n"
                            "Hidden=true\n";
    const auto entry = DesktopEntry::parse(text, QStringLiteral("/x/editor.desktop"), QStringLiteral("C"));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->type, "Application");
    EXPECT_EQ(entry->name, "Text Editor");
    EXPECT_EQ(entry->exec, "editor %U");
    EXPECT_EQ(entry->icon, "accessories-text-editor");
    EXPECT_EQ(entry->startupWMClass, "Editor");
    EXPECT_FALSE(entry->terminal);
    EXPECT_TRUE(entry->noDisplay);
    EXPECT_FALSE(entry->hidden); // the action's key is not the entry's
    EXPECT_EQ(entry->path, "/x/editor.desktop");
    // NoDisplay is true here, yet the entry can still be launched; Hidden is what rules that out.
    EXPECT_TRUE(entry->isLaunchable());

    // Text without the main group gives no entry at all, not one with empty fields.
    const auto notAnEntry = DesktopEntry::parse(
        "[Desktop Action x]\nExec=a\n", QStringLiteral("/x/y.desktop"), QStringLiteral("C"));
    EXPECT_FALSE(notAnEntry.has_value());
}

TEST(DesktopEntry, PicksTheMostSpecificTranslatedName)
{
    // The key for language and country wins over the language alone, so de_CH gives "Dateie" while
    // de_DE, with no key of its own, falls back to "Dateien". An encoding such as .UTF-8 is
    // ignored, and sr_RS@latin finds sr@latin before sr. A language without a translation gets the
    // plain Name.
    const QByteArray names = "Name=Files\nName[de]=Dateien\nName[de_CH]=Dateie\nName[sr@latin]=Datoteke\n"
                             "Name[sr]=Датотеке\n";
    const struct {
        const char* locale;
        const char* name;
    } cases[] = {
        {"C", "Files"},
        {"de_DE", "Dateien"},
        {"de_CH", "Dateie"},
        {"de_CH.UTF-8", "Dateie"},
        {"sr_RS@latin", "Datoteke"},
        {"sr_RS", "Датотеке"},
        {"fr_FR", "Files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(entryWith(names, QString::fromUtf8(c.locale)).name, QString::fromUtf8(c.name));
    }
}

TEST(DesktopEntry, OnlyAnApplicationWithACommandThatIsNotHiddenCanBeLaunched)
{
    const struct {
        const char* text;
        bool launchable;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=app\n", true},
        {"[Desktop Entry]\nType=Link\nURL=https://example.org\n", false},
        {"[Desktop Entry]\nType=Application\nExec=app\nHidden=true\n", false},
        {"[Desktop Entry]\nType=Application\nExec=  \n", false},
        {"[Desktop Entry]\nType=Application\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto entry = DesktopEntry::parse(c.text, QStringLiteral("/x.desktop"), QStringLiteral("C"));
        // All five texts must parse, even those that cannot be launched: the two answers are
        // separate.
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->isLaunchable(), c.launchable);
    }
}

TEST(DesktopEntryExec, SplitsByTheQuotingRules)
{
    // Four backslashes in the file become two in parsing and one in splitting. An escaped space,
    // \s, is already a space when splitting starts, so it separates arguments. Adjoining quoted
    // and bare pieces form one argument, and an empty pair of quotes still counts as an argument.
    const struct {
        const char* exec; // as it stands in the file, before the string escapes
        QStringList arguments;
    } cases[] = {
        {"app  --flag   value", {"app", "--flag", "value"}},
        {R"(app "two words" "")", {"app", "two words", ""}},
        {R"(app "say \"hi\"" "\$HOME" "back\\\\slash" "tick\`")",
            {"app", R"(say "hi")", "$HOME", R"(back\slash)", "tick`"}},
        {R"(app "a"b"c")", {"app", "abc"}},
        {R"(app 'single $quoted' end)", {"app", "single $quoted", "end"}},
        {R"(app\swith\sescaped\sspaces)", {"app", "with", "escaped", "spaces"}},
        {R"("/opt/My App/bin/app" --x)", {"/opt/My App/bin/app", "--x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        const DesktopEntry entry = entryWith(QByteArray("Exec=") + c.exec);
        // A failed split shows up as the list "<error>", which no case expects.
        EXPECT_EQ(DesktopEntry::splitExec(entry.exec).value_or(QStringList {"<error>"}), c.arguments);
    }

    // These go straight to splitExec without being parsed. A blank command is a failure too, not
    // an empty list.
    for (const char* broken : {R"(app "unterminated)", "app 'open", "   "}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(DesktopEntry::splitExec(QString::fromUtf8(broken)).has_value());
    }
}

TEST(DesktopEntryExec, ExpandsFieldCodesIntoWholeArgumentsOnly)
{
    // One plain path with spaces, one web address and one file URL with an encoded space, so that
    // each code must convert or skip something.
    const QStringList targets {QStringLiteral("/home/me/my notes.txt"),
        QStringLiteral("https://example.org/a?b=1"), QStringLiteral("file:///tmp/x%20y.png")};
    // %f and %u take the first target; %F and %U take them all, though %F drops the web address
    // because it has no local path. Inside a longer argument %f is filled in, but %F leaves
    // nothing, hence "--all=". A code alone with no value removes its argument, %i gives two
    // arguments, and %%f ends as a literal %f that is not expanded again.
    const struct {
        const char* exec;
        QStringList targets;
        QStringList arguments; // after the program
    } cases[] = {
        {"app %f", targets, {"/home/me/my notes.txt"}},
        {"app %F", targets, {"/home/me/my notes.txt", "/tmp/x y.png"}},
        {"app %u", targets, {"file:///home/me/my%20notes.txt"}},
        {"app %U", targets,
            {"file:///home/me/my%20notes.txt", "https://example.org/a?b=1", "file:///tmp/x%20y.png"}},
        {"app %f %U", {}, {}},
        {"app --file=%f --all=%F", targets, {"--file=/home/me/my notes.txt", "--all="}},
        {"app %i", {}, {"--icon", "my icon"}},
        {"app --title=%c", {}, {"--title=My \"App\"; ls"}},
        {"app %c", {}, {"My \"App\"; ls"}},
        {"app %k", {}, {"/usr/share/applications/app.desktop"}},
        {"app 100%% %%f", {}, {"100%", "%f"}},
        {"app %d %D %n %N %v %m %z x%zy", {}, {"xy"}},
        {"app trailing%", {}, {"trailing%"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        // The name holds quotes, a space and a semicolon, so a second round of splitting after
        // expansion would show in the %c cases.
        const DesktopEntry entry
            = entryWith(QByteArray("Exec=") + c.exec + "\nName=My \"App\"; ls\nIcon=my icon");
        const auto command = entry.command(c.targets);
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->program, "app");
        EXPECT_EQ(command->arguments, c.arguments);
    }
}

TEST(DesktopEntryExec, TargetsAndShellTextNeverTurnIntoMoreArguments)
{
    // The raw string needs its own delimiter because the text contains a closing parenthesis
    // followed by a quote.
    const DesktopEntry entry = entryWith(R"exec(Exec=viewer "a; rm -rf ~" "$(id)" x&&y `date` %F)exec");
    const QStringList targets {QStringLiteral("/tmp/\" --evil \"x"), QStringLiteral("/tmp/$(reboot); echo"),
        QStringLiteral("/tmp/a b\nc")};
    const auto command = entry.command(targets);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, "viewer");
    // Four literal arguments and three targets give exactly seven, with shell characters, quotes
    // and the newline unchanged.
    EXPECT_EQ(command->arguments,
        QStringList({"a; rm -rf ~", "$(id)", "x&&y", "`date`", "/tmp/\" --evil \"x", "/tmp/$(reboot); echo",
            "/tmp/a b\nc"}));
}

TEST(DesktopEntryExec, ACommandThatLeavesNoProgramFails)
{
    // With no targets the field codes vanish and nothing is left to name a program; the open quote
    // fails earlier, in splitting. The entry itself parses in each case, so the failure comes from
    // command.
    for (const char* exec : {"%f", "%U %F", "\"unterminated"}) {
        SCOPED_TRACE(exec);
        EXPECT_FALSE(entryWith(QByteArray("Exec=") + exec).command().has_value());
    }
}
