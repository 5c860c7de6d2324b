/*
 * Sorts the program's arguments into one requested action and supplies the texts for help and
 * version. Parsing walks the arguments once from left to right and returns at the first one that
 * decides the action. Links and Qt's options are only stepped over, not stored, so whoever acts on
 * the result reads them from the arguments again.
 */
#include "app/CommandLine.h"

#include "app/BuildInfo.h"

namespace pelvane {

namespace {

// Qt's own options that take a value, and those that stand alone; QApplication reads them.
const QStringList qtOptionsWithValue {QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("display"),
    QStringLiteral("style"), QStringLiteral("stylesheet"), QStringLiteral("session"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowtitle"), QStringLiteral("qwindowicon"),
    QStringLiteral("geometry"), QStringLiteral("title"), QStringLiteral("name")};
// These take no value, so the parser skips the flag alone and still examines the argument after
// it.
const QStringList qtFlags {QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"), QStringLiteral("sync")};

// The option's name without its one or two leading dashes, as Qt takes both forms.
QString optionName(const QString& argument)
{
    // Expects an argument that starts with a dash, as the first character is cut off unseen:
    // "-platform" and "--platform" both give "platform".
    return argument.mid(argument.startsWith(u"--") ? 2 : 1);
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    // Starts at 1 to pass over the program's name; an empty list or the name alone leads to the
    // default action, run.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Tested before the general dash check, which would otherwise report these as unknown.
        if (argument == u"--help" || argument == u"-h")
            return {Action::help, {}};
        if (argument == u"--version")
            return {Action::version, {}};
        // A single dash counts as a plain argument, not as an option without a name.
        if (!argument.startsWith(u'-') || argument == u"-")
            continue; // a link
        const QString name = optionName(argument);
        // The value is skipped unseen, whatever it looks like: in "-platform --help" the second
        // word is the platform's value and no help is asked for. As the last argument, such an
        // option has no value to skip and ends up as unknown below.
        if (qtOptionsWithValue.contains(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        if (qtFlags.contains(name))
            continue;
        // Returns the argument with its dashes, as the user typed it.
        return {Action::unknownOption, argument};
    }
    // The default values stand for run with no unknown option.
    return {};
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: pelvane [LINK...]\n"
        "A Dock that draws itself, at one edge of an X11 screen. Started while it already runs, it\n"
        "hands its links to the running Dock and ends.\n"
        "\n"
        "Links:\n"
        "  pelvane://profile/NAME    switch to the Dock of that name (or number)\n"
        "  pelvane://next            switch to the next Dock\n"
        "  pelvane://previous        switch to the previous Dock\n"
        "\n"
        "Options:\n"
        "  --store-claude-limits FILE  keep the plan limits Claude Code's status line gives on\n"
        "                              standard input in FILE (the status-line script runs this)\n"
        "  -h, --help                  show this help and end\n"
        "  --version                   show the version and end\n"
        "  Qt's own options, such as -platform and -display, are taken as well.\n"
        "\n"
        "Environment:\n"
        "  DISPLAY                   the X display the Dock shows on\n"
        "  PELVANE_LAYOUT            when set, the welcome window is never shown at start\n"
        "  PELVANE_YAHOO_URL         another http(s) server for the stock quotes\n"
        "  PELVANE_OPEN_METEO_URL    another http(s) server for the weather forecasts\n"
        "  PELVANE_GEOCODING_URL     another http(s) server for the city search\n"
        "  PELVANE_REVERSE_GEOCODING_URL\n"
        "                            another http(s) server for naming the current position\n"
        "  XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR\n"
        "                            where the layout, the settings and the lock live\n");
}

QString CommandLine::versionLine()
{
    return QStringLiteral("pelvane %1\n").arg(QLatin1StringView(buildInfo::version));
}

} // namespace pelvane
