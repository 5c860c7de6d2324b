#pragma once

#include <memory>

class QMenu;
class QWidget;

namespace pelvane {

class DockModel;

// The context menu of the bar itself (a secondary click outside its entries): the widget gallery,
// adding widgets, folders, files, applications and spacers, the icon size and magnification,
// switching Docks and the Dock settings. Built from the model's current values each time it opens.
struct DockMenu {
    DockModel& model;

    // How much "Bigger" and "Smaller" change the visible icon size, in points.
    static constexpr double sizeStep = 4;

    void addTo(QMenu& menu) const;
    // A new menu with the entries; the caller owns it.
    std::unique_ptr<QMenu> make(QWidget* parent = nullptr) const;
};

} // namespace pelvane
