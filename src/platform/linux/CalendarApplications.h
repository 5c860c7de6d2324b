#pragma once

#include "platform/EventStore.h"

#include <QString>

#include <optional>

namespace pelvane::CalendarApplications {

// The desktop entry (file URL text) of the application that shows calendars, or tasks: for tasks a
// task application (GNOME To Do, KOrganizer) where one is installed; then the default handler of
// text/calendar, but only one that names text/calendar itself, never one that takes it as the plain
// text it derives from (a text editor); then any application that names it, or a calendar
// application by its name. None when no such application is installed.
std::optional<QString> find(EntityType type);

} // namespace pelvane::CalendarApplications
