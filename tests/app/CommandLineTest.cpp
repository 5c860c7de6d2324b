/*
 * Feeds CommandLine::parse a table of argument lists and checks the action it chooses and the
 * option it names as unknown.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace pelvane;

TEST(CommandLine, LinksAndQtsOptionsRunTheDockAnythingElseIsNamed)
{
    using Action = CommandLine::Action;
    // The first argument that decides wins: "-h" ahead of "--bogus" gives help, while "--bogus"
    // ahead of "--help" gives unknownOption. An empty `unknown` means no option may be named.
    const struct {
        QStringList arguments;
        Action action;
        QString unknown;
    } cases[] = {
        {{}, Action::run, {}},
        {{"pelvane://profile/Work", "pelvane://next"}, Action::run, {}},
        {{"-platform", "offscreen", "--display", ":1", "-reverse"}, Action::run, {}},
        // A Qt option's value is no option of its own, even when it starts with a dash.
        {{"-stylesheet", "-odd.qss"}, Action::run, {}},
        {{"--help"}, Action::help, {}},
        {{"pelvane://next", "-h", "--bogus"}, Action::help, {}},
        {{"--version"}, Action::version, {}},
        {{"--bogus", "--help"}, Action::unknownOption, "--bogus"},
        {{"-platform"}, Action::unknownOption, "-platform"},
        {{"--store-claude-limits"}, Action::unknownOption, "--store-claude-limits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // The program's name goes in front, as in argv, so the table lists just what follows it.
        const CommandLine line = CommandLine::parse(QStringList {"pelvane"} + c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.unknownOption, c.unknown);
    }
}
