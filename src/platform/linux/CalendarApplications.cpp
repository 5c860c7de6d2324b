/*
 * Asks GIO which installed application should show calendars or tasks and returns its desktop
 * entry as file URL text. Each step gives none when it finds nothing, so find() moves on from
 * fixed task applications to the text/calendar handler and then to a fixed list of ids.
 */
#include "platform/linux/CalendarApplications.h"

#include "platform/linux/EdsComponents.h"

#include <QUrl>

#include <gio/gdesktopappinfo.h>

namespace pelvane::CalendarApplications {

namespace {

constexpr char calendarType[] = "text/calendar";

std::optional<QString> desktopEntryURL(GAppInfo* info)
{
    if (!info || !G_IS_DESKTOP_APP_INFO(info))
        return std::nullopt;
    const char* path = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info));
    // An info built from key file data instead of a file on disk has no path.
    if (!path)
        return std::nullopt;
    return QUrl::fromLocalFile(QString::fromUtf8(path)).toString();
}

std::optional<QString> named(std::initializer_list<const char*> ids)
{
    for (const char* id : ids) {
        eds::GRef<GDesktopAppInfo> info(g_desktop_app_info_new(id));
        if (auto url = desktopEntryURL(G_APP_INFO(info.get())))
            return url;
    }
    return std::nullopt;
}

// The applications that name text/calendar themselves (or that the user added for it), not those
// that take it only as a kind of text.
std::optional<QString> handler()
{
    GList* recommended = g_app_info_get_recommended_for_type(calendarType);
    eds::GRef<GAppInfo> preferred(g_app_info_get_default_for_type(calendarType, FALSE));
    std::optional<QString> found;
    // The default may be inherited from a parent type, so it counts only when the recommended list
    // holds it too.
    for (GList* item = recommended; item && preferred && !found; item = item->next) {
        if (g_app_info_equal(G_APP_INFO(item->data), preferred.get()))
            found = desktopEntryURL(preferred.get());
    }
    if (!found && recommended)
        found = desktopEntryURL(G_APP_INFO(recommended->data));
    // The list owns its nodes and a reference to each application; the result is already a
    // separate string.
    g_list_free_full(recommended, g_object_unref);
    return found;
}

} // namespace

std::optional<QString> find(EntityType type)
{
    // Without a task application, reminders go on to the calendar choices below.
    if (type == EntityType::reminder) {
        if (auto tasks = named({"org.gnome.Todo.desktop", "org.kde.korganizer.desktop"}))
            return tasks;
    }
    if (auto calendar = handler())
        return calendar;
    return named({"org.gnome.Calendar.desktop", "org.kde.korganizer.desktop", "org.gnome.Evolution.desktop"});
}

} // namespace pelvane::CalendarApplications
