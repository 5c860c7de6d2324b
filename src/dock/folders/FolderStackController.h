#pragma once

#include "dock/bar/FolderEntryView.h"
#include "dock/folders/FolderStackPopover.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUuid>

#include <optional>

class QWindow;

namespace pelvane {

class DockModel;
class EscapeKeyMonitor;
class PanelWindowSystem;
class Screens;

// Shows the stack of the folder whose id the model holds as its open stack, beside that folder's
// tile in the Dock window, exactly while it holds it: each opening builds a fresh page at the
// folder's root; a change of the layout or the bar meanwhile only places it again. A press anywhere
// in the program outside the stack closes it, except on the folder's own tile, whose click toggles
// (presses in other applications close it through the Dock window). Closing clears the open stack.
class FolderStackController final : public QObject {
    Q_OBJECT
public:
    struct Services {
        PanelWindowSystem& windowSystem;
        // Escape pressed in other applications; may be null.
        EscapeKeyMonitor* escapeKeys = nullptr;
        // Where the screens lie, also where Qt's screens lag behind the monitors; null: Qt's screens.
        Screens* screens = nullptr;
    };

    // The model and the services are kept by reference and must outlive the controller.
    FolderStackController(DockModel& model, Services services, QObject* parent = nullptr);
    ~FolderStackController() override;

    // The Dock window, which holds the folder tiles and over which the stack is stacked.
    void setDockWindow(QWidget* dock);

    // The stack on screen now, if any.
    FolderStackPopover* popover() const { return m_popover; }
    bool isShowing() const { return m_popover != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void open(const QUuid& id);
    void close();
    void place();
    // The room beside the desktop's panels on the screen that holds a point, in Qt's coordinates.
    QRectF availableAround(const QPointF& point) const;
    FolderEntryView* anchor();
    std::optional<QRectF> anchorRect();
    void handlePress(QWindow* window, const QPointF& globalPosition);

    DockModel& m_model;
    Services m_services;
    QPointer<QWidget> m_dock;
    QPointer<FolderStackPopover> m_popover;
    QPointer<FolderEntryView> m_anchor;
    std::optional<QUuid> m_itemID;
};

} // namespace pelvane
