#pragma once

#include <QString>
#include <optional>

namespace pelvane {

// One application the workspace lists as running. On Linux an application is known by its desktop
// entry, which stands where an application bundle stands on macOS.
struct RunningApplication {
    // How the application takes part in the desktop: a regular one has windows in the task bar and
    // can come to the front; an accessory has only panels or docks; a prohibited one has no windows.
    enum class ActivationPolicy { regular, accessory, prohibited };

    qint32 pid = 0;
    QString name; // the name shown to the user; empty when it has none
    // The file URL text of its application bundle or desktop entry; none when it is not known.
    std::optional<QString> bundleURL;
    QString icon; // the icon its desktop entry names (a theme name or a file path); empty: none
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    bool isFrontmost = false;
    bool isFinishedLaunching = true;

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

} // namespace pelvane
