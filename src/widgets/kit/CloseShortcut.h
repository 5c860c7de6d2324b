#pragma once

#include <QShortcut>

namespace pelvane {

// The keys that close one of the program's ordinary windows as its close button does (through its
// close event): Escape, Ctrl+W and whatever else the platform calls Close. Made with the window as
// parent, it answers while the window is active.
class CloseShortcut final : public QShortcut {
    Q_OBJECT
public:
    explicit CloseShortcut(QWidget* window);
};

} // namespace pelvane
