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
// The same from what was read of them.
DockLayout firstLayout(const Result& tiles, const Settings& native);

// All that is taken from the system Dock's preferences, read in one go.
struct Snapshot {
    PreferencesDomain::Store store = PreferencesDomain::Store::absent;
    // Why the preferences cannot be read; empty when they can.
    QString problem;
    // Whether they hold either list of pinned tiles.
    bool hasLists = false;
    Result tiles;
    Settings settings;
};

// What the domain holds now. Safe on any thread for a domain used by that thread alone.
Snapshot readSnapshot(PreferencesDomain& dock, const std::optional<QString>& finderURL);

} // namespace pelvane::NativeDockImporter
