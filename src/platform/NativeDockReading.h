#pragma once

#include "core/dockprefs/NativeDockImporter.h"
#include "core/layout/DockLayout.h"
#include "platform/PreferencesDomain.h"

// Reading the system Dock's preferences domain (NativeDockImporter::domain).
namespace pelvane::NativeDockImporter {

// The system Dock's pinned items now, after the file manager at `finderURL` when there is one.
// With no preferences at all: the file manager alone.
Result readCurrent(PreferencesDomain& dock, const std::optional<QString>& finderURL);

// The system Dock's display settings now; all none without preferences.
Settings readSettings(PreferencesDomain& dock);

// A new user's first layout: the system Dock's items around a clock, a focus timer and a note, with
// the system Dock's display settings.
DockLayout readFirstLayout(PreferencesDomain& dock, const std::optional<QString>& finderURL);

} // namespace pelvane::NativeDockImporter
