/*
 * Keeps a folder's dock tile in step with its item and the model. The setters replace stored
 * values and end in refresh(), which derives the fields anew, hands them to the button and then
 * sizes the view around the tile. A change of the model's open stack takes the same path, so
 * click() only calls the model and the label follows through the signal.
 */
#include "dock/bar/FolderEntryView.h"
#include "widgets/kit/MenuText.h"

#include "core/items/FolderSettings.h"
#include "core/items/ItemSettingKeys.h"
#include "dock/bar/FolderMenu.h"
#include "dock/bar/TileButton.h"
#include "dock/icons/IconCache.h"
#include "model/DockModel.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QUrl>

#include <cmath>

namespace pelvane {

FolderEntryView::FolderEntryView(DockItem item, QString url, DockModel& model, qreal scale, bool showsLabel,
    bool usesTooltip, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_url(std::move(url))
    , m_model(model)
    , m_scale(scale)
    , m_showsLabel(showsLabel)
    , m_usesTooltip(usesTooltip)
    , m_button(new TileButton(model.clock(), model.scheduler(), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_button, &QAbstractButton::clicked, this, [this] { click(); });
    // Runs for every change of the open stack, since this view may be the one opened or the one
    // just closed.
    connect(&m_model, &DockModel::openStackIDChanged, this, [this] { refresh(); });
    refresh();
}

void FolderEntryView::setItem(DockItem item)
{
    m_item = std::move(item);
    // An item without a file URL keeps the previous URL, and the icon lookup goes on using it.
    if (const auto url = m_item.fileURL())
        m_url = *url;
    refresh();
}

void FolderEntryView::setScale(qreal scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    refresh();
}

void FolderEntryView::setShowsLabel(bool shows)
{
    if (shows == m_showsLabel)
        return;
    m_showsLabel = shows;
    refresh();
}

void FolderEntryView::setUsesTooltip(bool uses)
{
    if (uses == m_usesTooltip)
        return;
    m_usesTooltip = uses;
    refresh();
}

void FolderEntryView::setValues(DockItem item, qreal scale, bool showsLabel, bool usesTooltip)
{
    m_item = std::move(item);
    if (const auto url = m_item.fileURL())
        m_url = *url;
    m_scale = scale;
    m_showsLabel = showsLabel;
    m_usesTooltip = usesTooltip;
    refresh();
}

IconTile::Fields FolderEntryView::fields() const
{
    IconTile::Fields f;
    IconCache& icons = IconCache::shared();
    if (const auto color = folderColor(m_item)) {
        // A custom icon is not shown while a colour is set.
        f.art = IconArt::folder(*color, folderLetter(m_item));
    } else {
        std::optional<QIcon> image;
        // Icon sources are tried in order: the custom icon stored in the settings, then the
        // runtime icon for the URL, then the general lookup. A stored path that yields no image
        // falls through like a missing one.
        if (const auto path = m_item.settings.constFind(itemSettingKeys::icon);
            path != m_item.settings.cend())
            image = icons.custom(*path);
        const QUrl url(m_url);
        if (!image)
            image = icons.runtimeIcon(url);
        f.art = IconArt::image(image ? *image : icons.icon(url));
    }
    f.title = m_item.title();
    f.unit = m_model.derived().iconSize;
    f.edge = m_model.layout().settings.edge;
    f.scale = m_scale;
    f.showsLabel = m_showsLabel && m_model.openStackID() != m_item.id;
    f.usesTooltip = m_usesTooltip;
    if (showsFolderName(m_item))
        f.caption = m_item.title();
    return f;
}

void FolderEntryView::refresh()
{
    // The fields go first, because place() reads the slot size and the overflow back from the
    // button.
    m_button->setFields(fields());
    place();
}

void FolderEntryView::setSlot(const QRectF& slot)
{
    m_slot = slot;
    place();
}

void FolderEntryView::place()
{
    const QSizeF size = IconTile::slotSize(m_button->fields());
    // Only the top left of the given slot is kept; the size comes from the fields, so a new scale
    // resizes the view without another setSlot().
    const QRectF slot = m_slot ? QRectF(m_slot->topLeft(), size) : QRectF(QPointF(), size);
    const QRectF frame = slot.marginsAdded(overflow());
    // Rounding outward keeps the whole overflow inside the view. With a slot from 10.5 to 58.5 and
    // an overflow of 3 on both sides, the frame runs from 7.5 to 61.5 and the view from 7 to 62;
    // the slot then lies at 3.5 inside the view, still at 10.5 in the parent.
    const QPoint topLeft(
        static_cast<int>(std::floor(frame.left())), static_cast<int>(std::floor(frame.top())));
    setGeometry(QRect(topLeft,
        QSize(static_cast<int>(std::ceil(frame.right())) - topLeft.x(),
            static_cast<int>(std::ceil(frame.bottom())) - topLeft.y())));
    m_button->setSlot(slot.translated(-QPointF(topLeft)));
}

QMarginsF FolderEntryView::overflow() const
{
    return m_button->overflow();
}

QRectF FolderEntryView::slotRect() const
{
    return m_button->slotRect().translated(m_button->pos());
}

QRectF FolderEntryView::hitRect() const
{
    return m_button->hitRect().translated(m_button->pos());
}

IconTile* FolderEntryView::tile() const
{
    return m_button->tile();
}

void FolderEntryView::setOnDragStart(std::function<void()> onDragStart)
{
    m_button->setOnDragStart(std::move(onDragStart));
}

std::unique_ptr<QMenu> FolderEntryView::makeMenu(QWidget* parent) const
{
    auto menu = std::make_unique<QMenu>(parent);
    FolderMenu {m_item, m_model}.addTo(*menu);
    return menu;
}

void FolderEntryView::click()
{
    if (!opensAsStack(m_item)) {
        m_model.open(m_item);
        return;
    }
    // A click on the tile of the open stack closes it; opening this one closes any other.
    if (m_model.openStackID() == m_item.id)
        m_model.setOpenStackID(std::nullopt);
    else
        m_model.setOpenStackID(m_item.id);
}

void FolderEntryView::contextMenuEvent(QContextMenuEvent* event)
{
    // Outside the tile the request is ignored, which lets Qt pass it on to the parent widget.
    if (!hitRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    popUp(makeMenu(this), event->globalPos());
    event->accept();
}

} // namespace pelvane
