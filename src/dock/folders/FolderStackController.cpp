/*
 * Keeps the popover in step with the model's open stack id. Every model signal leads to sync(),
 * which closes, places again or opens; a press outside, a vanished tile or the page's own request
 * only clears the id, and the popover goes when the model reports that change. While a stack is
 * open, an event filter on the application watches for presses, and filters on the Dock window and
 * the tile watch for moves.
 */
#include "dock/folders/FolderStackController.h"

#include "core/items/FolderSettings.h"
#include "dock/bar/FolderEntryView.h"
#include "dock/folders/FolderStackPopover.h"
#include "dock/folders/FolderStackView.h"
#include "model/DockModel.h"
#include "platform/ScreenCoordinates.h"
#include "platform/Screens.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace pelvane {

FolderStackController::FolderStackController(DockModel& model, Services services, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_services(services)
{
    connect(&m_model, &DockModel::openStackIDChanged, this, &FolderStackController::sync);
    connect(&m_model, &DockModel::layoutChanged, this, &FolderStackController::sync);
    connect(&m_model, &DockModel::derivedChanged, this, &FolderStackController::sync);
}

// Takes the popover down but leaves the model's open stack id as it is.
FolderStackController::~FolderStackController()
{
    close();
}

// May be called again with another window, or with null to detach. An id that is already set is
// not kept waiting for a window: without one, open() clears it.
void FolderStackController::setDockWindow(QWidget* dock)
{
    if (m_dock)
        m_dock->removeEventFilter(this);
    m_dock = dock;
    if (m_dock)
        m_dock->installEventFilter(this);
    sync();
}

// May run any number of times for one change. The same id with a popover showing only places it
// again, so the page keeps its state; another id closes the old stack first.
void FolderStackController::sync()
{
    const std::optional<QUuid> id = m_model.openStackID();
    if (!id) {
        close();
        return;
    }
    if (m_popover && m_itemID == id) {
        place();
        return;
    }
    close();
    open(*id);
}

void FolderStackController::open(const QUuid& id)
{
    const QList<DockItem>& items = m_model.layout().items();
    const auto item = std::find_if(items.cbegin(), items.cend(), [&](const DockItem& candidate) {
        return candidate.id == id && candidate.kind.is(DockItem::Kind::Case::folder);
    });
    const std::optional<QString> url = item != items.cend() ? item->fileURL() : std::nullopt;
    // Set before anchor() is asked, because anchor() looks for the tile by this id.
    m_itemID = id;
    if (!url || !m_dock || !anchor()) {
        // Nothing to show it for (the folder left the bar, or there is no bar): it is not open.
        m_itemID.reset();
        m_model.setOpenStackID(std::nullopt);
        return;
    }
    DockModel* model = &m_model;
    // close() only schedules the popover's deletion, so the page's callback can outlive the model;
    // the guarded pointer then turns it into nothing.
    const QPointer<DockModel> weakModel(model);
    auto* page = new FolderStackView(FolderStackView::folderPath(*url), folderSort(*item),
        {m_model.workspace(), m_services.escapeKeys}, [weakModel] {
            if (weakModel)
                weakModel->setOpenStackID(std::nullopt);
        });
    m_popover = new FolderStackPopover(m_services.windowSystem, m_dock, page);
    connect(page, &FolderStackView::sizeChanged, this, &FolderStackController::place);
    // Placed before it is shown, so that it does not appear elsewhere first.
    place();
    m_popover->orderFront();
    qApp->installEventFilter(this);
}

// Does nothing harmful when no stack is open, as each step checks what it takes down. The
// application may already be gone when the destructor calls this, hence the test of qApp.
void FolderStackController::close()
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (m_anchor)
        m_anchor->removeEventFilter(this);
    m_anchor = nullptr;
    m_itemID.reset();
    if (m_popover) {
        m_popover->hide();
        // It may be closing from inside its own event handling (a click, Escape).
        m_popover->deleteLater();
        m_popover = nullptr;
    }
}

// Returns the cached tile while it still shows the open folder. When the bar has deleted it (the
// QPointer is then null) or given it another item, the Dock's tiles are searched again and the
// event filter moves along. isVisibleTo() asks about visibility within the Dock, so a tile is
// found even while the Dock window itself is hidden.
FolderEntryView* FolderStackController::anchor()
{
    if (m_anchor && m_anchor->item().id == m_itemID)
        return m_anchor;
    if (m_anchor)
        m_anchor->removeEventFilter(this);
    m_anchor = nullptr;
    if (!m_dock || !m_itemID)
        return nullptr;
    for (FolderEntryView* view : m_dock->findChildren<FolderEntryView*>())
        if (view->item().id == *m_itemID && view->isVisibleTo(m_dock)) {
            m_anchor = view;
            view->installEventFilter(this);
            break;
        }
    return m_anchor;
}

std::optional<QRectF> FolderStackController::anchorRect()
{
    FolderEntryView* view = anchor();
    if (!view)
        return std::nullopt;
    const QRectF slot = view->slotRect();
    return QRectF(QPointF(view->mapToGlobal(slot.topLeft().toPoint())), slot.size());
}

void FolderStackController::place()
{
    if (!m_popover)
        return;
    const std::optional<QRectF> tile = anchorRect();
    // The folder has lost its tile: the id is cleared and nothing more is done here, since that
    // can close the popover.
    if (!tile) {
        m_model.setOpenStackID(std::nullopt);
        return;
    }
    m_popover->place(*tile, m_model.layout().settings.edge, availableAround(tile->center()));
}

QRectF FolderStackController::availableAround(const QPointF& point) const
{
    if (m_services.screens) {
        const auto coordinates = ScreenCoordinates::ofPrimaryScreen();
        const QList<ScreenInfo> screens = m_services.screens->screens();
        // The full frame decides which screen holds the point, because the tile may lie in a strip
        // that the visible frame leaves out; the visible frame is what is returned. If no frame
        // holds the point the first screen serves, and Qt's own screens are asked only when the
        // service has none.
        const auto holding = std::find_if(screens.cbegin(), screens.cend(),
            [&](const ScreenInfo& screen) { return coordinates.fromScreen(screen.frame).contains(point); });
        if (holding != screens.cend())
            return coordinates.fromScreen(holding->visibleFrame);
        if (!screens.isEmpty())
            return coordinates.fromScreen(screens.first().visibleFrame);
    }
    QScreen* screen = QGuiApplication::screenAt(point.toPoint());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? QRectF(screen->availableGeometry()) : QRectF(m_dock->geometry());
}

// Never consumes an event: a press that closes the stack still reaches what it landed on. A move
// of the Dock can arrive through both its own filter and the application's, which only places the
// popover twice.
bool FolderStackController::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_popover)
        return false;
    const QEvent::Type type = event->type();
    if ((watched == m_dock || watched == m_anchor) && (type == QEvent::Move || type == QEvent::Resize)) {
        place();
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        // Once per press, as the window system delivers it, before any widget sees it.
        if (auto* window = qobject_cast<QWindow*>(watched))
            handlePress(window, static_cast<QMouseEvent*>(event)->globalPosition());
    }
    return false;
}

void FolderStackController::handlePress(QWindow* window, const QPointF& globalPosition)
{
    // Menus and drags opened from the stack are transient for it and count as inside.
    for (QWindow* at = window; at; at = at->transientParent())
        if (m_popover && at == m_popover->windowHandle())
            return;
    // A press on the folder's own tile: its click toggles the stack.
    if (FolderEntryView* view = anchor()) {
        // If the press closed the stack here, the click that follows would find none open and open
        // it again.
        const QRectF hit = view->hitRect();
        const QRectF global(QPointF(view->mapToGlobal(hit.topLeft().toPoint())), hit.size());
        if (global.contains(globalPosition))
            return;
    }
    m_model.setOpenStackID(std::nullopt);
}

} // namespace pelvane
