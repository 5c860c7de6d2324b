#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace pelvane {

// A running application as the bar shows it: what the workspace reports about it, kept as plain
// values so the bar's rules need no operating-system service.
struct RunningApp {
    qint32 pid = 0;
    // The name shown to the user; empty when it has none.
    QString name;
    // The file URL text of its application bundle or desktop entry; none when it is not known.
    std::optional<QString> bundleURL;
    // The icon the application names (a theme name or a file path); empty for none.
    QString icon;

    friend bool operator==(const RunningApp&, const RunningApp&) = default;
};

} // namespace pelvane
