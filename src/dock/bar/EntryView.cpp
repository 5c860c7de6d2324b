/*
 * Shows one dock entry through at most one child part, which contentFor() chooses and
 * rebuildContent() creates; a spacer has none. Model signals and new entries lead to refresh(),
 * which copies the model's current values into that part and ends in relayout(), fitting the
 * widget around its slot. While the view is explicitly hidden those updates only set m_outOfDate,
 * and setVisible() catches up. Mouse, menu and drop handlers act through the model, with
 * m_pressPosition and m_dropWidget carrying state from one event to the next. A drag blocks until
 * it ends and may outlive the view, so nothing after it may use the view's members.
 */
#include "dock/bar/EntryView.h"
#include "widgets/kit/MenuText.h"

#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "core/favicons/Favicon.h"
#include "core/items/ItemSettingKeys.h"
#include "core/items/SpacerSize.h"
#include "core/widgets/WidgetStyle.h"
#include "dock/bar/DockSeparator.h"
#include "dock/bar/FolderEntryView.h"
#include "dock/bar/IconMenu.h"
#include "dock/bar/IconTile.h"
#include "dock/bar/LinkArt.h"
#include "dock/bar/TileButton.h"
#include "dock/drops/DockDropDelegate.h"
#include "dock/drops/ItemDrag.h"
#include "dock/drops/TrashDropDelegate.h"
#include "dock/icons/IconCache.h"
#include "dock/icons/WorkspaceIcons.h"
#include "dock/links/FaviconStore.h"
#include "dock/links/LinkEditorWindow.h"
#include "model/DockModel.h"
#include "platform/Workspace.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/host/WidgetView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <cmath>

namespace pelvane {

namespace {

// One runner shared by all entry views, created on first use. While it is empty, runDrag() uses
// Qt's own drag.
EntryView::DragRunner& dragRunner()
{
    static EntryView::DragRunner runner;
    return runner;
}

// Returns when the drag has ended. Move is the default action, with copy offered to targets that
// want it.
Qt::DropAction runDrag(QDrag& drag)
{
    if (dragRunner())
        return dragRunner()(drag);
    return drag.exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

// Runs the drag of a pinned item. It belongs to the model, not to the view it started on: a drop
// on the Trash removes the item, and with it the view, before the drag has returned.
void runItemDrag(DockModel& model, const QUuid& itemID, const QPixmap& pixmap)
{
    // Set before the drag runs, because drop events arrive while runDrag() is still on the stack.
    model.setDraggingID(itemID);
    // The pointer turns null if the drag object is destroyed during the run, which the check at
    // the end relies on.
    QPointer<QDrag> drag = new QDrag(&model);
    drag->setMimeData(ItemDrag::mimeData(itemID));
    if (!pixmap.isNull()) {
        drag->setPixmap(pixmap);
        // The hot spot is the picture's centre in logical pixels: a pixmap of 96 by 96 at ratio 2
        // gives (96, 96) / 4 = (24, 24), the middle of the 48 points it covers.
        drag->setHotSpot(QPoint(pixmap.width(), pixmap.height()) / (2 * pixmap.devicePixelRatio()));
    }
    runDrag(*drag);
    // Dropped or cancelled, the drag is over: a later drop must never be taken for a move of it.
    model.setDraggingID(std::nullopt);
    if (drag)
        drag->deleteLater();
}

// The last component of a URL's path ("Calendar.app" of ".../Calendar.app/").
QString lastComponent(const QString& urlText)
{
    // cleanPath() drops the trailing slash of a folder's URL; with it, fileName() would return an
    // empty string.
    return QFileInfo(QDir::cleanPath(QUrl(urlText).path())).fileName();
}

} // namespace

EntryView::EntryView(DockEntry entry, DockModel& model, QWidget* parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_model(model)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // Every entry view hears every change of the layout and of the bar's contents; a tile or a folder
    // reads nothing of them but the unit and the edge (the bar hands in a changed entry), so on a
    // large Dock only the entries whose look depends on the change do any work.
    for (const auto signal : {&DockModel::derivedChanged, &DockModel::layoutChanged})
        connect(&m_model, signal, this, [this] {
            // Separators, spacers and widgets refresh on each of these signals, a tile or folder
            // only when the unit or edge differs from the last drawn one. deferWhileHidden() is
            // tested last because it marks the view out of date: a change that does not matter
            // must leave no mark.
            if ((!showsOnlyUnitAndEdge() || m_drawnUnit != m_model.derived().iconSize
                    || m_drawnEdge != m_model.layout().settings.edge)
                && !deferWhileHidden())
                refresh();
        });
    // Tiles do draw running marks, badges and the Trash's state, so these signals are not filtered
    // by unit and edge.
    for (const auto signal : {&DockModel::runningPathsChanged, &DockModel::launchingPathsChanged,
             &DockModel::badgesChanged, &DockModel::isTrashFullChanged, &DockModel::openStackIDChanged})
        connect(&m_model, signal, this, [this] {
            if (!deferWhileHidden())
                refresh();
        });
    // A site's icon arrives once per host; only the tiles of links to that host redraw.
    connect(&FaviconStore::shared(), &FaviconStore::imageAdded, this, [this](const QString& name) {
        // The kind is tested first, so only links have their URL turned into a cache file name to
        // compare with the one that arrived.
        const auto item = m_entry.item();
        if (item && item->kind.is(DockItem::Kind::Case::link)
            && Favicon::cacheFileName(item->kind.url) == name && !deferWhileHidden())
            refresh();
    });
    rebuildContent();
}

EntryView::~EntryView() = default;

// Takes effect for all views at once; passing an empty runner brings back Qt's drag.
void EntryView::setDragRunner(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

EntryView::Content EntryView::contentFor(const DockEntry& entry) const
{
    switch (entry.tag()) {
    case DockEntry::Case::separator:
        return Content::separator;
    case DockEntry::Case::running:
    case DockEntry::Case::trash:
        return Content::tile;
    case DockEntry::Case::item:
        break;
    }
    // Only the item case gets this far. For other entries std::get would throw, as the value holds
    // no DockItem.
    switch (std::get<DockItem>(entry.value).kind.tag) {
    case DockItem::Kind::Case::folder:
        return Content::folder;
    case DockItem::Kind::Case::widget:
        return Content::widget;
    case DockItem::Kind::Case::spacer:
        return Content::spacer;
    case DockItem::Kind::Case::app:
    case DockItem::Kind::Case::file:
    case DockItem::Kind::Case::link:
        return Content::tile;
    }
    return Content::none;
}

// The new entry is stored even while the view is hidden, so m_entry may be ahead of the part on
// screen. Whether the part can be kept is decided by comparing m_content, which describes that
// part, with what the new entry needs.
void EntryView::setEntry(DockEntry entry)
{
    if (entry == m_entry)
        return;
    m_entry = std::move(entry);
    if (deferWhileHidden())
        return;
    if (contentFor(m_entry) == m_content)
        refresh();
    else
        rebuildContent();
}

// A test with a side effect: on true the caller must skip its update, since the mark left here
// makes setVisible() do it later. The explicit flag is missing on a view that was never shown or
// hidden by a call, so a new view is still updated at once.
bool EntryView::deferWhileHidden()
{
    // Hidden by the bar, not merely not shown yet along with its parent.
    if (!isHidden() || !testAttribute(Qt::WA_WState_ExplicitShowHide))
        return false;
    m_outOfDate = true;
    return true;
}

// Qt's show() and hide() come through here too. However many changes came in while hidden, they
// cost one update, made before the base class shows the widget so that its first paint is current.
void EntryView::setVisible(bool visible)
{
    if (visible && m_outOfDate) {
        m_outOfDate = false;
        if (contentFor(m_entry) == m_content)
            refresh();
        else
            rebuildContent();
    }
    QWidget::setVisible(visible);
}

// The scale and the label change on every pointer move over the bar: they reach the tile without
// the entry's values being worked out again.
void EntryView::setScale(qreal scale)
{
    if (scale == m_scale)
        return;
    // Kept even when the current part takes no scale, so that a later refresh() or
    // rebuildContent() can pass it on.
    m_scale = scale;
    if (m_button) {
        // The fields are copied, changed in one place and set again as a whole, which leaves the
        // title, art and badge as the last refresh() made them.
        IconTile::Fields fields = m_button->fields();
        fields.scale = scale;
        m_button->setFields(std::move(fields));
    } else if (m_folder) {
        m_folder->setScale(scale);
    }
    // An icon's slot size and overflow follow the scale, so the view's geometry has to be worked
    // out again.
    relayout();
}

void EntryView::setShowsLabel(bool shows)
{
    if (shows == m_showsLabel)
        return;
    m_showsLabel = shows;
    if (m_button) {
        IconTile::Fields fields = m_button->fields();
        fields.showsLabel = shows;
        m_button->setFields(std::move(fields));
    } else if (m_folder) {
        m_folder->setShowsLabel(shows);
    }
}

void EntryView::setUsesTooltip(bool uses)
{
    if (uses == m_usesTooltip)
        return;
    m_usesTooltip = uses;
    refresh();
}

// Swaps the child part for the one the entry needs, then fills it with values. The view itself,
// its slot, scale and flags stay.
void EntryView::rebuildContent()
{
    // The old part may be the one whose click or drag led here.
    for (QWidget* old : {static_cast<QWidget*>(m_button), static_cast<QWidget*>(m_folder),
             static_cast<QWidget*>(m_separator), static_cast<QWidget*>(m_widget)}) {
        if (old) {
            // deleteLater() leaves the part alive until control is back in the event loop; hiding
            // it keeps it from showing beside its successor meanwhile.
            old->hide();
            old->deleteLater();
        }
    }
    // At most one of these pointers is set after the switch below. The rest of the class tells
    // from them which part it has, so a stale one would send calls to a part about to be deleted.
    m_button = nullptr;
    m_folder = nullptr;
    m_separator = nullptr;
    m_widget = nullptr;

    // The only place that assigns m_content, which keeps it in step with the part that exists.
    m_content = contentFor(m_entry);
    const auto startDrag = [this] { this->startDrag(); };
    switch (m_content) {
    case Content::tile:
        m_button = new TileButton(m_model.clock(), m_model.scheduler(), this);
        connect(m_button, &QAbstractButton::clicked, this, [this] { click(); });
        // Running applications and the Trash use the same button, but have no item to drag.
        if (isDragSource())
            m_button->setOnDragStart(startDrag);
        break;
    case Content::folder: {
        // Folder content comes only from entries that hold an item, so the dereference is valid.
        const DockItem item = *m_entry.item();
        m_folder = new FolderEntryView(
            item, item.fileURL().value_or(QString()), m_model, m_scale, m_showsLabel, m_usesTooltip, this);
        m_folder->setOnDragStart(startDrag);
        break;
    }
    case Content::separator: {
        // The callbacks hold the model rather than this view, and read the icon size when called,
        // not the size at the time of building.
        DockModel* model = &m_model;
        DockResizeTarget target {&m_model, [model] { return model->derived().iconSize; },
            [model](qreal size) { model->setVisibleIconSize(size); }};
        m_separator = new DockSeparator(
            m_model.layout().settings.edge, m_model.derived().iconSize, std::move(target), this);
        break;
    }
    case Content::widget:
        // Presses the view does not take go on to the entry, which drags it; the host drags the
        // entry itself when the view took the press.
        m_widget = new WidgetHost(*m_entry.item(), m_model, this);
        m_widget->setOnDragStart(startDrag);
        break;
    case Content::spacer:
    case Content::none:
        break;
    }
    // Qt does not show a child added to a parent that is already visible, so the new part is shown
    // explicitly.
    for (QWidget* child : {static_cast<QWidget*>(m_button), static_cast<QWidget*>(m_folder),
             static_cast<QWidget*>(m_separator), static_cast<QWidget*>(m_widget)}) {
        if (child)
            child->show();
    }
    updateDropTarget();
    // Ends in relayout(), so the new part gets its values and its geometry together.
    refresh();
}

// The answer lives in Qt's own acceptDrops flag, which isDropTarget() reads back.
void EntryView::updateDropTarget()
{
    setAcceptDrops(m_entry.is(DockEntry::Case::item) || m_entry.is(DockEntry::Case::trash));
}

bool EntryView::isDragSource() const
{
    return m_entry.is(DockEntry::Case::item);
}

IconTile* EntryView::tile() const
{
    if (m_button)
        return m_button->tile();
    if (m_folder)
        return m_folder->tile();
    return nullptr;
}

bool EntryView::showsOnlyUnitAndEdge() const
{
    return m_content == Content::tile || m_content == Content::folder;
}

void EntryView::refresh()
{
    const qreal unit = m_model.derived().iconSize;
    const DockEdge edge = m_model.layout().settings.edge;
    // Remembered for the filter in the constructor, which skips tiles and folders already drawn
    // with this unit and edge.
    m_drawnUnit = unit;
    m_drawnEdge = edge;

    switch (m_content) {
    case Content::tile: {
        // Built from defaults each time, so a badge or running mark that no longer applies
        // disappears without being cleared.
        IconTile::Fields f;
        f.unit = unit;
        f.edge = edge;
        f.scale = m_scale;
        f.showsLabel = m_showsLabel;
        f.usesTooltip = m_usesTooltip;
        IconCache& icons = IconCache::shared();
        if (m_entry.is(DockEntry::Case::trash)) {
            f.art = IconArt::image(WorkspaceIcons::trashIcon(m_model.isTrashFull()));
            f.title = Text::localized("Trash");
        } else if (const auto app = m_entry.runningApp()) {
            f.art = IconArt::image(icons.icon(*app));
            f.title = app->name;
            // Badges are looked up by the canonical form of the path, here and for pinned items.
            // An application without a bundle URL gets none.
            if (app->bundleURL) {
                const auto badge = m_model.badges().constFind(m_model.canonical(*app->bundleURL));
                if (badge != m_model.badges().cend())
                    f.badge = *badge;
            }
            f.isRunning = true;
        } else if (const auto item = m_entry.item()) {
            f.title = item->title();
            // An application shows the icon and the name of what a click on it starts: a Mac's
            // "Firefox.app" the installed Firefox. The item keeps its path; one that nothing installed
            // answers to shows as the missing file it is.
            QString shownFile = item->kind.url;
            // Only the icon and the title follow the installed application; if none is found, or
            // it has no name, the item's own stay. The running, launching and badge lookups below
            // still go by the item's own URL.
            if (item->kind.is(DockItem::Kind::Case::app) && m_model.workspace()) {
                if (auto file = m_model.workspace()->applicationFile(item->kind.url)) {
                    shownFile = std::move(*file);
                    if (auto name = m_model.workspace()->applicationName(shownFile))
                        f.title = std::move(*name);
                }
            }
            if (item->kind.is(DockItem::Kind::Case::link)) {
                // Links get no running mark, launch mark or badge.
                f.art = linkArt(*item, icons, FaviconStore::shared(), m_model.iconsFolder());
            } else {
                const QString& url = item->kind.url;
                const auto custom = item->settings.constFind(itemSettingKeys::icon);
                std::optional<QIcon> image;
                // The order of choice is the item's own icon, the calendar drawing, the runtime
                // icon, then the file's icon. For example ".../Calendar.app/" without an icon
                // setting gets the calendar; with a setting for which custom() returns nothing, it
                // goes on to the runtime icon.
                if (custom == item->settings.cend() && lastComponent(url) == QLatin1String("Calendar.app")) {
                    f.art = IconArt::calendar();
                } else {
                    if (custom != item->settings.cend())
                        image = icons.custom(*custom);
                    if (!image)
                        image = icons.runtimeIcon(QUrl(url));
                    f.art = IconArt::image(image ? *image : icons.icon(QUrl(shownFile)));
                }
                const QString path = m_model.canonical(url);
                // Only applications can show as running, while the launch mark and the badge are
                // looked up for plain files as well.
                f.isRunning
                    = item->kind.is(DockItem::Kind::Case::app) && m_model.runningPaths().contains(path);
                f.isLaunching = m_model.launchingPaths().contains(path);
                if (const auto badge = m_model.badges().constFind(path); badge != m_model.badges().cend())
                    f.badge = *badge;
            }
        }
        m_button->setFields(std::move(f));
        break;
    }
    case Content::folder:
        m_folder->setValues(*m_entry.item(), m_scale, m_showsLabel, m_usesTooltip);
        break;
    case Content::separator:
        // The separator gets its edge when it is built, so a new edge means a new separator.
        // rebuildContent() calls refresh() again, this time with matching edges, and that call
        // does the layout; hence the return.
        if (m_separator->edge() != edge) {
            rebuildContent();
            return;
        }
        m_separator->setUnit(unit);
        break;
    case Content::widget:
        m_widget->setItem(*m_entry.item());
        m_widget->refresh();
        break;
    case Content::spacer:
    case Content::none:
        break;
    }
    // Last, because the slot's size depends on the values just handed to the part.
    relayout();
}

QSizeF EntryView::slotSize() const
{
    const qreal unit = m_model.derived().iconSize;
    const DockEdge edge = m_model.layout().settings.edge;
    // Measured from the part's own fields, which include the scale, so the slot of a magnified
    // icon grows with it.
    if (m_content == Content::tile || m_content == Content::folder)
        return IconTile::slotSize(m_button ? m_button->fields() : m_folder->tile()->fields());
    if (m_content == Content::widget)
        return m_widget->widgetSize();
    // Separators and spacers have a length along the bar and fill the unit across it: a rest
    // length of 12 and a unit of 48 give 12 by 48 on a horizontal edge and 48 by 12 on a vertical
    // one.
    const qreal along = m_entry.restLength(edge, unit, m_model.derived().collapsed);
    return isHorizontal(edge) ? QSizeF(along, unit) : QSizeF(unit, along);
}

// Separators, spacers and widgets get zero margins: their view covers just the slot, rounded
// outwards to whole pixels.
QMarginsF EntryView::overflow() const
{
    if (m_button)
        return m_button->overflow();
    if (m_folder)
        return m_folder->overflow();
    return {};
}

// Only the top-left is used. From the first call on, relayout() also moves the view; before that
// it only resizes it.
void EntryView::setSlot(const QRectF& slot)
{
    m_slotOrigin = slot.topLeft();
    relayout();
}

QRectF EntryView::slotRect() const
{
    // With no slot set yet, the slot begins at the left and top overflow, so that what reaches
    // beyond it still fits into the view.
    const QMarginsF margins = overflow();
    const QPointF origin
        = m_slotOrigin ? *m_slotOrigin - QPointF(pos()) : QPointF(margins.left(), margins.top());
    return QRectF(origin, slotSize());
}

// Works out the view's geometry from the slot plus the overflow, then places the part inside it.
// Must run after a change of the slot, the scale or the part's values.
void EntryView::relayout()
{
    const QRectF slot(m_slotOrigin.value_or(QPointF(overflow().left(), overflow().top())), slotSize());
    const QRectF frame = slot.marginsAdded(overflow());
    // Edges are rounded outwards so nothing drawn is cut off. A slot from 100.4 to 148.4 with an
    // overflow of 6 on both sides spans 94.4 to 154.4, so the view starts at 94 and is 61 wide.
    const QPoint topLeft(
        static_cast<int>(std::floor(frame.left())), static_cast<int>(std::floor(frame.top())));
    const QRect geometry(topLeft,
        QSize(static_cast<int>(std::ceil(frame.right())) - topLeft.x(),
            static_cast<int>(std::ceil(frame.bottom())) - topLeft.y()));
    if (m_slotOrigin)
        setGeometry(geometry);
    else
        resize(geometry.size());

    // The part receives the slot with its fraction kept: in the example above 100.4 - 94 = 6.4.
    // Without a set origin the slot is already in the view's coordinates and is not shifted.
    const QRectF local = slot.translated(-QPointF(m_slotOrigin ? topLeft : QPoint()));
    if (m_button)
        m_button->setSlot(local);
    if (m_folder)
        m_folder->setSlot(local);
    if (m_separator) {
        // The separator keeps its own size and is centred on the slot: in a slot 12 wide starting
        // at 0, a hint 9 wide begins at 6 - 4.5 = 1.5, rounded to 2.
        const QSize hint = m_separator->sizeHint();
        m_separator->setGeometry(
            QRect(QPoint(static_cast<int>(std::round(local.center().x() - hint.width() / 2.0)),
                      static_cast<int>(std::round(local.center().y() - hint.height() / 2.0))),
                hint));
    }
    if (m_widget)
        m_widget->setGeometry(local.toAlignedRect());
    // Tells a parent layout that sizeHint() may have changed.
    updateGeometry();
}

// Knows nothing of the slot's position, so it can be a pixel less than relayout() uses: 48 plus 6
// on both sides is 60 here, but 61 when the slot starts at a fraction.
QSize EntryView::sizeHint() const
{
    const QRectF frame = QRectF(QPointF(), slotSize()).marginsAdded(overflow());
    return QSize(static_cast<int>(std::ceil(frame.width())), static_cast<int>(std::ceil(frame.height())));
}

// The point is in the view's coordinates and the parts' hit rectangles are in their own, hence the
// shift by pos(). For the other contents the slot counts, except that a collapsed widget is never
// hit.
bool EntryView::isOnEntry(const QPointF& point) const
{
    if (m_button)
        return m_button->hitRect().translated(m_button->pos()).contains(point);
    if (m_folder)
        return m_folder->hitRect().translated(m_folder->pos()).contains(point);
    if (m_widget && m_widget->isCollapsed())
        return false;
    return slotRect().contains(point);
}

void EntryView::click()
{
    switch (m_entry.tag()) {
    case DockEntry::Case::trash:
        m_model.openTrash();
        return;
    case DockEntry::Case::running:
        m_model.openRunning(*m_entry.runningApp());
        return;
    case DockEntry::Case::separator:
        return;
    case DockEntry::Case::item:
        break;
    }
    if (m_folder) {
        m_folder->click();
        return;
    }
    // The Trash and running applications have returned above, so a tile here is a pinned
    // application, file or link.
    if (m_content == Content::tile)
        m_model.open(*m_entry.item());
}

// The actions made here capture the model and copies of the item, id or application, not the view,
// so choosing one does not depend on the view still being there.
std::unique_ptr<QMenu> EntryView::makeMenu(QWidget* parent)
{
    DockModel* model = &m_model;
    switch (m_entry.tag()) {
    case DockEntry::Case::separator:
        return nullptr;
    case DockEntry::Case::trash: {
        auto menu = std::make_unique<QMenu>(parent);
        menu->addAction(Text::localized("Open"), [model] { model->openTrash(); });
        menu->addSeparator();
        QAction* empty
            = menu->addAction(Text::localized("Empty Trash…"), [model] { model->confirmEmptyTrash(); });
        empty->setEnabled(m_model.isTrashFull());
        return menu;
    }
    case DockEntry::Case::running: {
        auto menu = std::make_unique<QMenu>(parent);
        const RunningApp app = *m_entry.runningApp();
        // Without a bundle URL there is nothing to pin, and the menu offers only to quit.
        if (app.bundleURL)
            menu->addAction(Text::localized("Keep in Dock"), [model, app] { model->keepInDock(app); });
        menu->addAction(Text::localized("Quit"), [model, app] {
            // The workspace is fetched when the action is chosen, and may be null.
            if (Workspace* workspace = model->workspace())
                workspace->terminate(app.pid, app.identity());
        });
        return menu;
    }
    case DockEntry::Case::item:
        break;
    }

    // Folders and widgets build their own menus; what remains below is a spacer, an application, a
    // file or a link.
    if (m_folder)
        return m_folder->makeMenu(parent);
    if (m_widget)
        return m_widget->makeMenu(parent);

    const DockItem item = *m_entry.item();
    const QUuid id = item.id;
    auto menu = std::make_unique<QMenu>(parent);
    if (item.kind.is(DockItem::Kind::Case::spacer)) {
        QMenu* sizes = menu->addMenu(Text::localized("Size"));
        for (const SpacerSize size : allCases<SpacerSize>()) {
            // Choosing the checked size keeps it.
            QAction* action
                = sizes->addAction(title(size), [model, size, id] { model->setSpacerSize(size, id); });
            action->setCheckable(true);
            action->setChecked(item.spacerSize() == size);
        }
        menu->addSeparator();
        menu->addAction(Text::localized("Remove Spacer"), [model, id] { model->remove(id); });
        return menu;
    }

    menu->addAction(Text::localized("Open"), [model, item] { model->open(item); });
    if (item.fileURL())
        menu->addAction(
            Text::localized(linuxTexts::showInFileManager), [model, item] { model->revealInFinder(item); });
    // Offered only if the application is running as the menu is built; the canonical path is
    // compared, as in refresh().
    if (item.kind.is(DockItem::Kind::Case::app)
        && m_model.runningPaths().contains(m_model.canonical(item.kind.url)))
        menu->addAction(Text::localized("Quit"), [model, item] { model->quit(item); });
    menu->addSeparator();
    if (item.kind.is(DockItem::Kind::Case::link))
        menu->addAction(
            Text::localized("Edit Link…"), [model, item] { LinkEditorWindow::show(item, *model); });
    IconMenu {item, m_model}.addTo(*menu);
    menu->addSeparator();
    menu->addAction(Text::localized("Add Spacer After"),
        [model, id] { model->insertAfter(DockItem::Kind::spacer(), id); });
    menu->addAction(Text::localized("Remove from Dock"), [model, id] { model->remove(id); });
    return menu;
}

// Ignored events go on to the parent widget. That happens for points in the view but off the
// entry, such as the margin around an icon, and for separators, which have no menu.
void EntryView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!isOnEntry(event->pos())) {
        event->ignore();
        return;
    }
    auto menu = makeMenu(this);
    if (!menu) {
        event->ignore();
        return;
    }
    // Ownership of the menu passes on here, so it must not be used afterwards.
    popUp(std::move(menu), event->globalPos());
    event->accept();
}

void EntryView::mousePressEvent(QMouseEvent* event)
{
    // Forgets an earlier press first, so that a press which may not start a drag cannot leave an
    // old position for the next move to measure from.
    m_pressPosition.reset();
    // Presses on a spacer or a widget card reach the entry itself; they may start its drag.
    if (event->button() == Qt::LeftButton && isDragSource() && isOnEntry(event->position())) {
        m_pressPosition = event->position().toPoint();
        event->accept();
        return;
    }
    event->ignore();
}

void EntryView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressPosition || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // The distance is the sum of both axes: with a start distance of 10, a move by (6, 3) still
    // waits and one by (6, 4) starts the drag.
    if ((event->position().toPoint() - *m_pressPosition).manhattanLength()
        < QApplication::startDragDistance())
        return;
    // Cleared, and the event accepted, before startDrag(): one press starts one drag, and neither
    // the member nor the view may be touched once it returns.
    m_pressPosition.reset();
    event->accept();
    startDrag();
}

// Grabs the drawn content only, without the empty margin. The tile's rectangle is moved up through
// its parents' positions into the view's coordinates; in a folder the button adds one more level.
QPixmap EntryView::dragPixmap()
{
    QRectF area = slotRect();
    if (m_button)
        area = m_button->tile()->contentRect().translated(m_button->pos() + m_button->tile()->pos());
    else if (m_folder)
        area = m_folder->tile()->contentRect().translated(
            m_folder->pos() + m_folder->button()->pos() + m_folder->tile()->pos());
    // Cut to the view so that only its own area is grabbed. If nothing is left, the null pixmap
    // makes runItemDrag() set no picture.
    const QRect rect = area.toAlignedRect().intersected(this->rect());
    return rect.isEmpty() ? QPixmap() : grab(rect);
}

void EntryView::startDrag()
{
    const auto item = m_entry.item();
    if (!item)
        return;
    // Nothing of the view is touched once the drag runs: it may be gone when the drag returns.
    runItemDrag(m_model, item->id, dragPixmap());
}

namespace {

// A drag a widget took but does not accept stays here, shown as one that cannot drop, instead of
// going on to the bar, which would add the files as items.
void refuse(QDragMoveEvent* event)
{
    if (event->isAccepted())
        return;
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

} // namespace

// Null when there is no widget card, the card has no view, or the view does not take this data;
// the drag then goes to the delegates.
WidgetView* EntryView::dropTakingWidget(const QMimeData* data) const
{
    WidgetView* view = m_widget ? m_widget->view() : nullptr;
    return view && data && view->takesDrop(*data) ? view : nullptr;
}

void EntryView::dragEnterEvent(QDragEnterEvent* event)
{
    // Decided once per drag as it enters; moves and the drop follow this choice without asking
    // again. If the widget is destroyed meanwhile, the pointer turns null and the remaining events
    // go to the delegates.
    m_dropWidget = dropTakingWidget(event->mimeData());
    if (m_dropWidget) {
        m_dropWidget->dropEntered(event);
        refuse(event);
        return;
    }
    // Delegates are created anew for each event from the model and the item's id, so they carry
    // nothing over from enter to move to drop.
    if (m_entry.is(DockEntry::Case::trash))
        TrashDropDelegate(m_model).dragEnterEvent(event);
    else if (const auto item = m_entry.item())
        DockDropDelegate(m_model, item->id).dragEnterEvent(event);
    else
        event->ignore();
}

void EntryView::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_dropWidget) {
        m_dropWidget->dropMoved(event);
        refuse(event);
        return;
    }
    if (m_entry.is(DockEntry::Case::trash))
        TrashDropDelegate(m_model).dragMoveEvent(event);
    else if (const auto item = m_entry.item())
        DockDropDelegate(m_model, item->id).dragMoveEvent(event);
    else
        event->ignore();
}

void EntryView::dragLeaveEvent(QDragLeaveEvent* event)
{
    // The member is cleared before the widget is called, so the drag is already over for this view
    // whatever the call leads to.
    if (const QPointer<WidgetView> widget = std::exchange(m_dropWidget, nullptr))
        widget->dropLeft();
    QWidget::dragLeaveEvent(event);
}

void EntryView::dropEvent(QDropEvent* event)
{
    if (const QPointer<WidgetView> widget = std::exchange(m_dropWidget, nullptr)) {
        widget->dropped(event);
        // Qt sends no leave event after a drop, so the widget is told here that the drag is over.
        widget->dropLeft();
        return;
    }
    if (m_entry.is(DockEntry::Case::trash))
        TrashDropDelegate(m_model).dropEvent(event);
    else if (const auto item = m_entry.item())
        DockDropDelegate(m_model, item->id).dropEvent(event);
    else
        event->ignore();
}

} // namespace pelvane
