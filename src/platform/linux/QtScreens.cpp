/*
 * Builds the list of screens from two sources, Qt's own screens and the monitors and outputs the X
 * server reports. screens() fills a cache on its first call and answers from it until invalidate()
 * drops it, which the Qt and X11 signals connected in the constructor bring about. Where the
 * server gives monitors, they decide the places and the order; otherwise Qt's screens do. Both
 * ways end in one local function that turns a screen into its ScreenInfo.
 */
#include "platform/linux/QtScreens.h"

#include "platform/ScreenCoordinates.h"
#include "platform/linux/NativeGeometry.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Monitors.h"
#include "platform/linux/X11Reply.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <vector>
#include <xcb/randr.h>

namespace pelvane {

namespace {

// RandR output ids by output name, as Qt names its screens after the outputs.
QHash<QString, quint32> randrOutputs()
{
    QHash<QString, quint32> outputs;
    // Each early return below gives an empty map, and screens() then takes no name for an output:
    // display numbers come from names alone.
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return outputs;
    xcb_connection_t* c = x11->connection();
    const auto* extension = xcb_get_extension_data(c, &xcb_randr_id);
    if (!extension || !extension->present)
        return outputs;
    X11Reply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
    // The request for the current resources came with RandR 1.3, so an older server could not
    // answer it.
    if (!version || (version->major_version == 1 && version->minor_version < 3))
        return outputs;
    X11Reply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(
            c, xcb_randr_get_screen_resources_current(c, x11->root()), nullptr));
    if (!resources)
        return outputs;
    const xcb_randr_output_t* ids = xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    // All requests go out before the first reply is awaited, so the outputs share about one round
    // trip instead of taking one each.
    std::vector<xcb_randr_get_output_info_cookie_t> cookies;
    cookies.reserve(count);
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_randr_get_output_info(c, ids[i], resources->config_timestamp));
    for (int i = 0; i < count; ++i) {
        X11Reply<xcb_randr_get_output_info_reply_t> info(
            xcb_randr_get_output_info_reply(c, cookies[i], nullptr));
        if (!info)
            continue;
        // The name in the reply has no terminating null; its length comes separately.
        const auto* name = reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get()));
        const int length = xcb_randr_get_output_info_name_length(info.get());
        outputs.insert(QString::fromUtf8(name, length), ids[i]);
    }
    return outputs;
}

} // namespace

QtScreens::QtScreens(QObject* parent)
    : Screens(parent)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // A screen that comes later needs the same geometry signals as those watched in the loop
    // below.
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        invalidate();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &QtScreens::invalidate);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &QtScreens::invalidate);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    // Off X11, m_monitors stays null, and screens() goes by Qt's screens alone.
    if (X11Connection::shared()) {
        m_monitors = new X11Monitors(this);
        connect(m_monitors, &X11Monitors::changed, this, &QtScreens::invalidate);
    }
}

void QtScreens::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &QtScreens::invalidate);
    connect(screen, &QScreen::availableGeometryChanged, this, &QtScreens::invalidate);
}

void QtScreens::invalidate()
{
    // The cache goes before the signal, so a listener that calls screens() from its slot gets a
    // new list.
    m_cache.reset();
    emit changed();
}

QString QtScreens::screenName(const QString& manufacturer, const QString& model, const QString& output)
{
    QStringList parts;
    // Trimmed first, so a field of blanks counts as missing and leaves no stray space in the name.
    for (const QString& part : {manufacturer.trimmed(), model.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.isEmpty() ? output : parts.join(u' ');
}

// The prefixes keep the two kinds of key apart, and the line breaks keep the fields apart: maker
// "AB" with model "C" and maker "A" with model "BC" give different keys.
quint32 QtScreens::displayNumber(const QString& manufacturer, const QString& model, const QString& serial,
    const QString& name, bool isOutput)
{
    // Parts of one monitor share its EDID: only a monitor that is a whole output is known by it.
    const QString key = isOutput && !serial.trimmed().isEmpty() ? QStringLiteral("edid:")
            + manufacturer.trimmed() + u'\n' + model.trimmed() + u'\n' + serial.trimmed()
                                                                : QStringLiteral("name:") + name;
    // FNV-1a: the same number in every run, unlike qHash.
    quint32 hash = 2166136261u;
    // The multiplication wraps at 32 bits. Changing the key's layout or these constants would give
    // known monitors new numbers.
    for (const char byte : key.toUtf8()) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and
        // would change the upper bits too.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

QtScreens::MonitorArea QtScreens::monitorArea(
    const QRect& pixels, qreal ratio, const QList<std::pair<QRect, QRect>>& qtScreens)
{
    MonitorArea area;
    // Only the size is divided: 3840×2160 pixels at (1920, 0) with a ratio of 2 become 1920×1080,
    // still at (1920, 0).
    area.frame = QRect(pixels.topLeft(), (QSizeF(pixels.size()) / ratio).toSize());
    QRegion covered;
    QRegion clear;
    for (const auto& [geometry, available] : qtScreens) {
        covered += geometry;
        // An empty cut is a work area written for former screens, which says nothing of the panels.
        clear += available.isEmpty() ? geometry : available;
    }
    // A frame of 1920×1080 at (0, 0), under a Qt screen of the same size whose available area
    // starts at y = 30, leaves 1920×1050 at (0, 30). A frame that no Qt screen covers stays whole.
    const QRegion visible = (clear + (QRegion(area.frame) - covered)) & area.frame;
    area.visible = visible.isEmpty() ? area.frame : visible.boundingRect();
    return area;
}

QList<ScreenInfo> QtScreens::screens() const
{
    if (m_cache)
        return *m_cache;
    QList<ScreenInfo> result;
    // This empty answer is not cached.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return result;
    QList<QScreen*> ordered = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    // The list begins with the primary screen; the monitors below follow the same rule by
    // rotation.
    if (primary) {
        ordered.removeAll(primary);
        ordered.prepend(primary);
    }
    const auto coordinates = ScreenCoordinates::ofPrimaryScreen();
    const auto outputs = randrOutputs();
    // What Qt knows of a screen, at a place in Qt's coordinates and the server's pixels.
    const auto describe = [&](const QScreen* screen, const QString& name, const QRect& frame,
                              const QRect& visible, const QRect& pixels) {
        const QString manufacturer = screen ? screen->manufacturer() : QString();
        const QString model = screen ? screen->model() : QString();
        ScreenInfo info;
        // A name found among the outputs passes on its RandR id as formerDisplayID and lets the
        // serial number count. A monitor under another name is numbered by that name.
        const auto output = outputs.constFind(name);
        const bool isOutput = output != outputs.constEnd();
        if (isOutput)
            info.formerDisplayID = output.value();
        info.displayID
            = displayNumber(manufacturer, model, screen ? screen->serialNumber() : QString(), name, isOutput);
        info.frame = coordinates.toScreen(QRectF(frame));
        info.visibleFrame = coordinates.toScreen(QRectF(visible));
        info.pixels = pixels;
        info.name = screenName(manufacturer, model, name);
        return info;
    };

    // No list and an empty list mean the same here: Qt's screens are taken as they stand.
    const auto monitors = m_monitors ? m_monitors->monitors() : std::nullopt;
    if (!monitors || monitors->isEmpty()) {
        for (const QScreen* screen : ordered) {
            // Qt cuts the screen with the desktop's work area, which the window manager renews some
            // time after the screens changed: one written for the former screens may miss a screen
            // that came back and leave nothing of it. That says nothing of the desktop's panels.
            const QRect available = screen->availableGeometry();
            result << describe(screen, screen->name(), screen->geometry(),
                available.isEmpty() ? screen->geometry() : available, nativeGeometry(*screen));
        }
        m_cache = result;
        return result;
    }

    // Qt names its screens after the monitors.
    QList<std::pair<QRect, QRect>> qtAreas;
    for (const QScreen* screen : ordered)
        qtAreas.emplace_back(screen->geometry(), screen->availableGeometry());
    QList<RandrMonitor> placed = *monitors;
    // The primary monitor first; where the server names none, Qt's primary screen.
    auto first = std::find_if(placed.begin(), placed.end(), [](const RandrMonitor& m) { return m.primary; });
    if (first == placed.end() && primary) {
        first = std::find_if(
            placed.begin(), placed.end(), [&](const RandrMonitor& m) { return m.name == primary->name(); });
    }
    // The others keep their order: with A, B, C and C primary, the result is C, A, B. Without a
    // match the server's order stands.
    if (first != placed.end())
        std::rotate(placed.begin(), first, first + 1);
    for (const RandrMonitor& monitor : std::as_const(placed)) {
        const auto known = std::find_if(ordered.cbegin(), ordered.cend(),
            [&](const QScreen* screen) { return screen->name() == monitor.name; });
        // A monitor that no Qt screen is named after borrows the primary screen's pixel ratio, or
        // 1.0 without one. describe() gets null for it, so that it does not also take the
        // primary's maker, model and serial number.
        const QScreen* screen = known != ordered.cend() ? *known : primary;
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        const MonitorArea area = monitorArea(monitor.pixels, ratio, qtAreas);
        result << describe(known != ordered.cend() ? *known : nullptr, monitor.name, area.frame, area.visible,
            monitor.pixels);
    }
    m_cache = result;
    return result;
}

} // namespace pelvane
