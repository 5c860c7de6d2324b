#include "platform/linux/QtScreens.h"

#include "platform/ScreenCoordinates.h"
#include "platform/linux/NativeGeometry.h"
#include "platform/linux/X11Connection.h"

#include "platform/linux/X11Reply.h"
#include "platform/linux/X11ScreenRefresh.h"

#include <QGuiApplication>
#include <QScreen>
#include <vector>
#include <xcb/randr.h>

namespace pelvane {

namespace {

// RandR output ids by output name, as Qt names its screens after the outputs.
QHash<QString, quint32> randrOutputs()
{
    QHash<QString, quint32> outputs;
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return outputs;
    xcb_connection_t* c = x11->connection();
    const auto* extension = xcb_get_extension_data(c, &xcb_randr_id);
    if (!extension || !extension->present)
        return outputs;
    X11Reply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
    if (!version || (version->major_version == 1 && version->minor_version < 3))
        return outputs;
    X11Reply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(
            c, xcb_randr_get_screen_resources_current(c, x11->root()), nullptr));
    if (!resources)
        return outputs;
    const xcb_randr_output_t* ids = xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    std::vector<xcb_randr_get_output_info_cookie_t> cookies;
    cookies.reserve(count);
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_randr_get_output_info(c, ids[i], resources->config_timestamp));
    for (int i = 0; i < count; ++i) {
        X11Reply<xcb_randr_get_output_info_reply_t> info(
            xcb_randr_get_output_info_reply(c, cookies[i], nullptr));
        if (!info)
            continue;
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
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        invalidate();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &QtScreens::invalidate);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &QtScreens::invalidate);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    if (X11Connection::shared())
        new X11ScreenRefresh(this);
}

void QtScreens::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &QtScreens::invalidate);
    connect(screen, &QScreen::availableGeometryChanged, this, &QtScreens::invalidate);
}

void QtScreens::invalidate()
{
    m_cache.reset();
    emit changed();
}

QString QtScreens::screenName(const QString& manufacturer, const QString& model, const QString& output)
{
    QStringList parts;
    for (const QString& part : {manufacturer.trimmed(), model.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.isEmpty() ? output : parts.join(u' ');
}

quint32 QtScreens::displayNumber(const QString& manufacturer, const QString& model, const QString& serial,
    const QString& name, bool isOutput)
{
    // Parts of one monitor share its EDID: only a monitor that is a whole output is known by it.
    const QString key = isOutput && !serial.trimmed().isEmpty() ? QStringLiteral("edid:")
            + manufacturer.trimmed() + u'\n' + model.trimmed() + u'\n' + serial.trimmed()
                                                                : QStringLiteral("name:") + name;
    // FNV-1a: the same number in every run, unlike qHash.
    quint32 hash = 2166136261u;
    for (const char byte : key.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

QList<ScreenInfo> QtScreens::screens() const
{
    if (m_cache)
        return *m_cache;
    QList<ScreenInfo> result;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return result;
    QList<QScreen*> ordered = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        ordered.removeAll(primary);
        ordered.prepend(primary);
    }
    const auto coordinates = ScreenCoordinates::ofPrimaryScreen();
    const auto outputs = randrOutputs();
    for (const QScreen* screen : ordered) {
        ScreenInfo info;
        const auto output = outputs.constFind(screen->name());
        const bool isOutput = output != outputs.constEnd();
        if (isOutput)
            info.formerDisplayID = output.value();
        info.displayID = displayNumber(
            screen->manufacturer(), screen->model(), screen->serialNumber(), screen->name(), isOutput);
        info.frame = coordinates.toScreen(QRectF(screen->geometry()));
        // Qt cuts the screen with the desktop's work area, which the window manager renews some time
        // after the screens changed: one written for the former screens may miss a screen that came
        // back and leave nothing of it. That says nothing of the desktop's panels.
        const QRect available = screen->availableGeometry();
        info.visibleFrame
            = coordinates.toScreen(QRectF(available.isEmpty() ? screen->geometry() : available));
        info.pixels = nativeGeometry(*screen);
        info.name = screenName(screen->manufacturer(), screen->model(), screen->name());
        result << info;
    }
    m_cache = result;
    return result;
}

} // namespace pelvane
