#pragma once

#include "core/settings/DockEdge.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace pelvane {

class PanelWindowSystem;
class PreviewRow;
class Screens;

// The floating window of the window previews: frameless, never taking the focus, above the Dock on
// every workspace, exactly as large as the row it shows. With a compositing manager the row's
// rounded glass shows through; without one the window is cut to the row's rounded shape.
class PreviewPanel final : public QWidget {
    Q_OBJECT
public:
    // Both may be none: then the panel is not clamped to a screen, or is an ordinary tool window.
    PreviewPanel(Screens* screens, PanelWindowSystem* windows, QWidget* parent = nullptr);

    // Shows `row` (taken over; the former row goes) attached at `anchor` (screen coordinates) beside
    // a bar at `edge`, and orders the panel front without activating anything.
    void show(PreviewRow* row, QPointF anchor, DockEdge edge);
    PreviewRow* row() const { return m_row; }
    // The panel's frame in screen coordinates (origin at the bottom left).
    QRectF screenFrame() const;

private:
    void applyShape();

    Screens* m_screens;
    PanelWindowSystem* m_windows;
    PreviewRow* m_row = nullptr;
    bool m_levelSet = false;
};

} // namespace pelvane
