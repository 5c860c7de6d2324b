#pragma once

#include <QString>
#include <QStringList>

namespace pelvane {

// What a start of `pelvane` is asked on its command line: to run the Dock (following the links it is
// given), or only to print its usage or its version, or nothing it understands.
struct CommandLine {
    enum class Action { run, help, version, unknownOption };

    Action action = Action::run;
    // The first option not understood, for unknownOption.
    QString unknownOption;

    // Reads the arguments (the program's name first). Links and Qt's own options (-platform xcb,
    // -display :1 ...) are left to the Dock; `--help` and `--version` win over everything after them.
    static CommandLine parse(const QStringList& arguments);

    // The usage `--help` prints.
    static QString usage();
    // The line `--version` prints.
    static QString versionLine();
};

} // namespace pelvane
