#pragma once

#include "core/settings/DockMode.h"
#include "platform/SaveFailureLog.h"
#include "platform/ScheduledTask.h"

#include <QLatin1String>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace pelvane {

class PreferencesDomain;
class Scheduler;
class SystemDockProcess;
class UserDefaults;

// Keeps the system Dock out of sight while Pelvane replaces it: switches its auto-hide on with a
// reveal delay so long that it never comes back, after saving the user's own auto-hide settings,
// and writes those back when the mode returns to alongside and when the program ends. The only
// writer of the system Dock's preferences. Main thread only.
class NativeDockController {
public:
    struct Services {
        PreferencesDomain& dock; // the system Dock's preferences
        UserDefaults& defaults; // the program's own
        SystemDockProcess& process;
        Scheduler& scheduler;
        // The earlier product's defaults, when it left any; none otherwise.
        std::function<std::unique_ptr<UserDefaults>()> openLegacyDefaults;
    };

    static constexpr double replaceDelay = 1000.0;
    static constexpr QLatin1String beforeReplaceKey {"nativeDockBeforeReplace"};
    static constexpr QLatin1String legacyAutoHideKey {"nativeAutoHideBeforeReplace"};
    static constexpr QLatin1String delayPIDKey {"nativeDockDelayPID"};
    // After a restart that brings the delay in, the new Dock is looked for this often, this many times.
    static constexpr std::chrono::milliseconds pollInterval {250};
    static constexpr int pollCount = 20;

    // A controller with nothing to control: it changes nothing (for doubles).
    NativeDockController() = default;
    explicit NativeDockController(Services services);
    virtual ~NativeDockController();

    // Hides the system Dock in replace mode; restores it alongside. Cheap when all is as it should be.
    virtual void apply(DockMode mode);
    // Gives the system Dock back the settings it had before it was replaced, when they were saved.
    virtual void restore();

private:
    void write(bool autoHide, std::optional<double> delay);
    bool writePreferences(bool autoHide, std::optional<double> delay);
    void restartDock(bool rememberingDelay);
    void migrateLegacyValue();
    std::optional<double> currentDelay();

    std::optional<Services> m_services;
    ScheduledTask m_poll;
    int m_pollsLeft = 0;
    SaveFailureLog m_writeFailures {QStringLiteral("the system Dock's settings")};
};

} // namespace pelvane
