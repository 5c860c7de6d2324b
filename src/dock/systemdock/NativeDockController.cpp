/*
 * Makes the system Dock hide itself with a replacement delay, and gives it its former settings
 * back later. apply saves the present state under beforeReplaceKey before writing and restore
 * consumes it, so the order of saving and writing matters. Both end in write, which changes the
 * preferences and then toggles or restarts the running process as NativeDockWrite::plan decides.
 * After a restart meant to bring in the delay, a poll stores the new process id, by which a later
 * write recognises that the delay is active. Without services nothing happens.
 */
#include "dock/systemdock/NativeDockController.h"

#include "core/dockprefs/NativeDockSaved.h"
#include "core/dockprefs/NativeDockWrite.h"
#include "core/settings/IniValue.h"
#include "platform/NativeDockReading.h"
#include "platform/PreferencesDomain.h"
#include "platform/Scheduler.h"
#include "platform/SystemDockProcess.h"
#include "platform/UserDefaults.h"

#include <limits>

namespace pelvane {

namespace {

const QString autoHideKey = QStringLiteral("autohide");
const QString delayKey = QStringLiteral("autohide-delay");

// Bytes stored under `key`; none for anything else.
std::optional<QByteArray> dataValue(const UserDefaults& defaults, const QString& key)
{
    // The type is checked because toByteArray would also convert text, and a string is not a saved
    // state.
    const auto value = defaults.value(key);
    if (!value || value->typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value->toByteArray();
}

// A flag stored under `key`: a Boolean, or the text "true" or "false" the defaults file keeps it as.
std::optional<bool> boolValue(const UserDefaults& defaults, const QString& key)
{
    const auto value = defaults.value(key);
    return value ? iniFlag(*value) : std::nullopt;
}

// A process id stored under `key`; the defaults file gives it back as text.
std::optional<qint32> pidValue(const UserDefaults& defaults, const QString& key)
{
    const auto value = defaults.value(key);
    const std::optional<qint64> number = value ? iniInteger(*value) : std::nullopt;
    // Checked before narrowing: 4294967297 would otherwise turn into process id 1.
    if (!number || *number < std::numeric_limits<qint32>::min()
        || *number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*number);
}

} // namespace

NativeDockController::NativeDockController(Services services)
    : m_services(std::move(services))
{ }

NativeDockController::~NativeDockController() = default;

void NativeDockController::apply(DockMode mode)
{
    if (!m_services)
        return;
    // Runs first so that a state saved in an older form already stands under beforeReplaceKey when
    // it is looked for below.
    migrateLegacyValue();
    if (mode == DockMode::alongside) {
        restore();
        return;
    }
    UserDefaults& defaults = m_services->defaults;
    // The saved state is never overwritten while it exists, even when it cannot be read.
    if (!dataValue(defaults, beforeReplaceKey)) {
        // Must be read before write changes the preferences, or the replacement values would be
        // saved as the user's own. An auto-hide setting that is absent counts as off.
        const NativeDockSaved saved {
            NativeDockImporter::readSettings(m_services->dock).autoHide.value_or(false), currentDelay()};
        defaults.setValue(beforeReplaceKey, saved.encoded());
    }
    write(true, replaceDelay);
}

void NativeDockController::restore()
{
    if (!m_services)
        return;
    migrateLegacyValue();
    const auto data = dataValue(m_services->defaults, beforeReplaceKey);
    if (!data)
        return;
    const auto saved = NativeDockSaved::decode(*data);
    // An unreadable state stays stored and the system Dock keeps its present settings, as there is
    // nothing known to go back to.
    if (!saved)
        return;
    // Removed once it has been decoded, so a second restore finds nothing and does not write old
    // settings over later ones.
    m_services->defaults.removeValue(beforeReplaceKey);
    write(saved->autoHide, saved->delay);
}

void NativeDockController::write(bool autoHide, std::optional<double> delay)
{
    SystemDockProcess& process = m_services->process;
    // Exact comparison works because apply passes the constant itself; a restored delay that
    // differs from it, or none, does not count.
    const bool wantsDelay = delay && *delay == replaceDelay;
    const std::optional<qint32> pid = process.pid();
    // The delay counts as active only if the running process is the one noted after a restart.
    // With 612 stored and 700 running, the Dock was started anew since and this is false.
    const bool delayActive = pid && pidValue(m_services->defaults, delayPIDKey) == pid;
    const bool wrote = writePreferences(autoHide, delay);
    const NativeDockWrite plan = NativeDockWrite::plan({
        .autoHide = autoHide,
        .wantsDelay = wantsDelay,
        .dockRunning = pid.has_value(),
        .delayActive = delayActive,
        .canToggle = process.canSetAutoHide(),
        .wrote = wrote,
        .restartPending = m_poll.isActive(),
    });
    if (plan.toggle)
        process.setAutoHide(autoHide);
    if (plan.restart)
        restartDock(wantsDelay);
}

bool NativeDockController::writePreferences(bool autoHide, std::optional<double> delay)
{
    PreferencesDomain& dock = m_services->dock;
    // Equal values are not written again, and the false returned tells the plan that nothing
    // changed. A failed synchronize below also gives false.
    if (NativeDockImporter::readSettings(dock).autoHide == autoHide && currentDelay() == delay)
        return false;
    dock.setValue(autoHideKey, PlistValue::boolean(autoHide));
    dock.setValue(delayKey, delay ? std::optional(PlistValue::real(*delay)) : std::nullopt);
    // A domain that cannot be written is left as it is: the system Dock then shows as it was.
    const auto written = dock.synchronize();
    m_writeFailures.note(written);
    return written.has_value();
}

void NativeDockController::restartDock(bool rememberingDelay)
{
    // Forgotten before the restart, so the old process is not taken for one that runs with the
    // delay while the new one is still starting.
    m_services->defaults.removeValue(delayPIDKey);
    SystemDockProcess& process = m_services->process;
    const std::optional<qint32> oldPID = process.pid();
    process.restart();
    m_poll = {};
    if (!rememberingDelay)
        return;
    m_pollsLeft = pollCount;
    // Looks for a process other than the old one. If 500 was running, looks that find 500 or none
    // count down, and the first that finds 612 stores it and stops. When the looks run out nothing
    // is stored, so a later write sees the delay as not active.
    m_poll = m_services->scheduler.every(pollInterval, [this, oldPID] {
        const std::optional<qint32> pid = m_services->process.pid();
        if (pid && pid != oldPID) {
            m_services->defaults.setValue(delayPIDKey, *pid);
            m_poll.cancel();
        } else if (--m_pollsLeft == 0) {
            m_poll.cancel();
        }
    });
}

// Works in two steps: values from the earlier defaults are first carried over into these, then a
// bare auto-hide flag is turned into a full saved state. The earlier defaults are opened only
// while no saved state exists here, so they cannot replace one.
void NativeDockController::migrateLegacyValue()
{
    UserDefaults& defaults = m_services->defaults;
    if (!dataValue(defaults, beforeReplaceKey) && m_services->openLegacyDefaults) {
        if (const std::unique_ptr<UserDefaults> legacy = m_services->openLegacyDefaults()) {
            // The full state wins over the flag, which knows nothing of the delay.
            if (const auto data = dataValue(*legacy, beforeReplaceKey))
                defaults.setValue(beforeReplaceKey, *data);
            else if (const auto flag = boolValue(*legacy, legacyAutoHideKey))
                defaults.setValue(legacyAutoHideKey, *flag);
            // Only what is there is removed: the earlier product's file is not written for nothing.
            for (const QString& key : {QString(beforeReplaceKey), QString(legacyAutoHideKey)})
                if (legacy->value(key))
                    legacy->removeValue(key);
        }
    }
    if (const auto flag = boolValue(defaults, legacyAutoHideKey)) {
        defaults.removeValue(legacyAutoHideKey);
        // The flag holds no delay, so the one in the preferences now is saved with it.
        defaults.setValue(beforeReplaceKey, NativeDockSaved {*flag, currentDelay()}.encoded());
    }
}

std::optional<double> NativeDockController::currentDelay()
{
    const auto value = m_services->dock.value(delayKey);
    if (!value)
        return std::nullopt;
    // The preference may be stored as a real or as an integer, so a 1 reads as 1.0; other types
    // count as no delay.
    if (const auto real = value->toReal())
        return *real;
    if (const auto integer = value->toInteger())
        return double(*integer);
    return std::nullopt;
}

} // namespace pelvane
