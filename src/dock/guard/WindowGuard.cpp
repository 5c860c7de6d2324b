#include "dock/guard/WindowGuard.h"

#include "core/guard/WindowClearance.h"
#include "core/settings/IniValue.h"
#include "model/DockModel.h"
#include "platform/Pointer.h"
#include "platform/Scheduler.h"
#include "platform/ScreenCoordinates.h"
#include "platform/UserDefaults.h"
#include "platform/WindowFrames.h"
#include "platform/Workspace.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>

namespace pelvane {

namespace {

Q_LOGGING_CATEGORY(windowsLog, "brackwen.pelvane.windows")

// Read leniently: a stored list keeps its numbers and the texts that are exactly a number, and skips
// everything else.
QList<qreal> readLimits(const std::optional<QVariant>& stored)
{
    if (!stored)
        return {};
    QList<qreal> limits;
    for (const QVariant& element : iniList(*stored)) {
        if (const auto number = iniNumber(element))
            limits << *number;
    }
    return limits;
}

QString number(qreal value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n'))
        text += QLatin1String(".0");
    return text;
}

// "(x, y, width, height)", each number with at least one decimal, y counted downward from the top of
// the primary screen as every X tool (xwininfo, xdotool, xprop) counts it.
QString describe(const QRectF& rect)
{
    const QRectF topDown = ScreenCoordinates::ofPrimaryScreen().fromScreen(rect);
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(number(topDown.x()), number(topDown.y()), number(topDown.width()), number(topDown.height()));
}

} // namespace

WindowGuard::WindowGuard(DockModel& model, Placement placement, Services services, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_placement(std::move(placement))
    , m_services(services)
    , m_formerLimits(readLimits(services.defaults.value(limitsKey)))
    , m_wasTrusted(services.windows.isTrusted())
{ }

WindowGuard::~WindowGuard() = default;

void WindowGuard::start()
{
    if (std::exchange(m_started, true))
        return;
    observeAllApps();
    // The window system says when trust may have changed: nothing has to look every few seconds.
    connect(&m_services.windows, &WindowFrames::trustChanged, this, &WindowGuard::checkTrust);
    connect(&m_services.windows, &WindowFrames::windowChanged, this, [this](quint32 window, qint32 pid) {
        if (m_observed.contains(pid))
            windowChanged(window);
    });
    Workspace* workspace = &m_services.workspace;
    connect(workspace, &Workspace::didLaunchApplication, this, &WindowGuard::applicationAppeared);
    connect(workspace, &Workspace::didTerminateApplication, this, &WindowGuard::stopObserving);
    // A process of a watched application opened its first window, or one closed its last.
    connect(workspace, &Workspace::didChangeProcesses, this, &WindowGuard::applicationAppeared);
    // On Linux an application is regular once it shows a window a task bar lists, which may come
    // after its launch, and it may stop being one.
    connect(workspace, &Workspace::didChangeActivationPolicy, this,
        [this](const RunningApplication& application) {
            if (application.activationPolicy == RunningApplication::ActivationPolicy::regular)
                applicationAppeared(application);
            else
                stopObserving(application);
        });
}

void WindowGuard::scheduleFixAll()
{
    m_fixAllTask = m_services.scheduler.after(fixAllDelay, [this] { fixAllWindows(); });
}

void WindowGuard::fixAllWindows()
{
    if (!isActive())
        return;
    QList<qint32> pids(m_observed.cbegin(), m_observed.cend());
    std::sort(pids.begin(), pids.end());
    for (qint32 pid : std::as_const(pids)) {
        for (quint32 window : m_services.windows.windows(pid))
            fix(window);
    }
}

bool WindowGuard::isActive() const
{
    return m_model.layout().settings.keepsWindowsClear && m_services.windows.isTrusted();
}

void WindowGuard::observeAllApps()
{
    for (const RunningApplication& application : m_services.workspace.runningApplications())
        observe(application);
}

void WindowGuard::observe(const RunningApplication& application)
{
    if (application.activationPolicy != RunningApplication::ActivationPolicy::regular)
        return;
    QList<qint32> pids = application.processes();
    pids.removeAll(qint32(QCoreApplication::applicationPid()));
    if (pids.isEmpty())
        return;
    m_observedApps.insert(application.identity(), pids);
    rebuildObserved();
}

void WindowGuard::applicationAppeared(const RunningApplication& application)
{
    const QSet<qint32> before = m_observed;
    observe(application);
    // Its first windows are told of before the application is known to be one (it becomes one
    // with them), and so are those of a process that joins it: they are looked at as windows that
    // have just appeared.
    for (qint32 pid : m_observedApps.value(application.identity())) {
        if (!before.contains(pid))
            for (quint32 window : m_services.windows.windows(pid))
                windowChanged(window);
    }
}

void WindowGuard::stopObserving(const RunningApplication& application)
{
    m_observedApps.remove(application.identity());
    rebuildObserved();
}

void WindowGuard::rebuildObserved()
{
    m_observed.clear();
    for (const QList<qint32>& pids : std::as_const(m_observedApps))
        m_observed.unite(QSet<qint32>(pids.cbegin(), pids.cend()));
}

void WindowGuard::checkTrust()
{
    const bool trusted = m_services.windows.isTrusted();
    if (!trusted || m_wasTrusted) {
        m_wasTrusted = trusted;
        return;
    }
    // Newly trusted: whatever was watched before may have been missed, so start afresh.
    m_observed.clear();
    m_observedApps.clear();
    observeAllApps();
    fixAllWindows();
    m_wasTrusted = true;
}

void WindowGuard::windowChanged(quint32 window)
{
    if (!isActive())
        return;
    if (!m_pending.contains(window))
        m_pending << window;
    scheduleFix(fixDelay);
}

void WindowGuard::scheduleFix(std::chrono::milliseconds delay)
{
    m_fixTask = m_services.scheduler.after(delay, [this] {
        // A window being dragged is left to the user until the button is released.
        if (m_services.pointer.pressedButtons() != Qt::NoButton) {
            scheduleFix(pressedRecheck);
            return;
        }
        const QList<quint32> windows = std::exchange(m_pending, {});
        for (quint32 window : windows)
            fix(window);
    });
}

void WindowGuard::fix(quint32 id)
{
    const std::optional<WindowPlacement> placement = m_placement ? m_placement() : std::nullopt;
    if (!placement)
        return;
    const auto window = m_services.windows.window(id);
    if (!window || window->isFullScreen || !window->isStandard)
        return;
    const auto adjusted = WindowClearance::adjustedFrame(
        window->frame, placement->bar, placement->visible, placement->edge, gap, m_formerLimits);
    if (!adjusted) {
        m_asked.remove(id);
        return;
    }
    const std::pair move {window->frame, *adjusted};
    if (m_asked.value(id) == move)
        return;
    m_asked.insert(id, move);
    qCInfo(windowsLog).noquote()
        << QStringLiteral("pulling window %1 to %2").arg(describe(window->frame), describe(*adjusted));
    recordLimit(WindowClearance::limit(placement->bar, placement->edge, gap));
    m_services.windows.setFrame(id, *adjusted);
}

void WindowGuard::recordLimit(qreal limit)
{
    if (!m_formerLimits.isEmpty() && m_formerLimits.constLast() == limit)
        return;
    m_formerLimits.removeAll(limit);
    m_formerLimits << limit;
    if (m_formerLimits.size() > keptLimits)
        m_formerLimits.remove(0, m_formerLimits.size() - keptLimits);
    QVariantList stored;
    for (qreal former : std::as_const(m_formerLimits))
        stored << former;
    m_services.defaults.setValue(limitsKey, stored);
}

} // namespace pelvane
