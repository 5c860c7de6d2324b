/*
 * Arranges layout items in wrapped rows, leaving the row arithmetic to FlowRows. Measuring and
 * placing both start from the same filtered items and their size hints, so the height reported for
 * a width describes the rows that are then placed.
 */
#include "widgets/gallery/FlowLayout.h"

#include "core/widgets/FlowRows.h"

#include <QWidget>

#include <cmath>

namespace pelvane {

namespace {

QList<QSizeF> idealSizes(const QList<QLayoutItem*>& items)
{
    QList<QSizeF> sizes;
    sizes.reserve(items.size());
    for (const QLayoutItem* item : items)
        sizes << QSizeF(item->sizeHint());
    return sizes;
}

QSize ceiled(QSizeF size)
{
    // Rounding up keeps a fractional measure from losing its last pixel: 40.2 becomes 41.
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

} // namespace

FlowLayout::FlowLayout(int spacing, QWidget* parent)
    : QLayout(parent)
{
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items; deleting a widget's item leaves the widget to its parent.
    qDeleteAll(m_items);
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items << item;
    invalidate();
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // An index out of range gives null, which is how Qt's loops over a layout find the end.
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // The caller owns the returned item from here on.
    invalidate();
    return m_items.takeAt(index);
}

QList<QLayoutItem*> FlowLayout::shownItems() const
{
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items)
        if (!item->isEmpty())
            shown << item;
    return shown;
}

int FlowLayout::heightForWidth(int width) const
{
    return ceiled(FlowRows::measure(idealSizes(shownItems()), double(width), spacing())).height();
}

QSize FlowLayout::sizeHint() const
{
    return ceiled(FlowRows::measure(idealSizes(shownItems()), std::nullopt, spacing()));
}

void FlowLayout::setGeometry(const QRect& bounds)
{
    QLayout::setGeometry(bounds);
    const QList<QLayoutItem*> shown = shownItems();
    const QList<QSizeF> sizes = idealSizes(shown);
    const QList<QPointF> corners = FlowRows::place(sizes, QRectF(bounds), spacing());
    // Items, sizes and corners share one order, so index i means the same item in all three.
    for (qsizetype i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(QRect(corners[i].toPoint(), sizes[i].toSize()));
}

} // namespace pelvane
