#pragma once

#include "core/Error.h"
#include "core/settings/DockEdge.h"
#include "core/settings/DockMaterial.h"
#include "core/settings/DockMode.h"

#include <QJsonObject>
#include <QtGlobal>

#include <expected>
#include <optional>

namespace pelvane {

// The global settings of the Dock. No field checks or clamps its value; the operations that change
// a size keep it in their own range.
struct DockSettings {
    DockMode mode = DockMode::alongside;
    DockEdge edge = DockEdge::bottom;
    bool autoHide = false;
    double iconSize = 48;
    double minimumIconSize = 32;
    bool magnifies = true;
    double magnifiedSize = 80;
    DockMaterial material = DockMaterial::glass;
    // The display that shows the Dock; none leaves the choice to the Dock window.
    std::optional<quint32> displayID;
    bool showsRunningApps = true;
    bool keepsWindowsClear = true;
    bool isDesktopWidget = false;
    bool previewsWindows = true;
    bool raisesAllWindows = false;
    bool clickMinimizes = false;
    bool showsTrash = true;
    bool showsProfileNameInMenuBar = false;

    // The largest factor by which magnification scales the preferred icon size: magnifiedSize /
    // iconSize but at least 1 while magnifying, exactly 1 otherwise.
    double maxScale() const;

    // Reads the stored object: a missing or null key takes its default, unknown keys are ignored,
    // and a value of the wrong type (a number for a flag, an unknown or differently cased name, a
    // display number that is negative, fractional or too large) fails the whole object.
    static std::expected<DockSettings, Error> fromJson(const QJsonObject& object);
    // Every field under its own name; displayID only when it is set.
    QJsonObject toJson() const;

    friend bool operator==(const DockSettings&, const DockSettings&) = default;
};

} // namespace pelvane
