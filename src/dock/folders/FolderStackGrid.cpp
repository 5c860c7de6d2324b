/*
 * Shows a folder's entries as a scrolling grid of icons and names that can be opened or dragged
 * out. Cells are not widgets: cellRect() computes each one from its index, and painting, hit
 * testing, hover and tooltips all rely on it. It works in content coordinates, so callers add or
 * subtract the scroll bar's value to get from or to the viewport. A left press only remembers a
 * cell; the following moves or the release decide between a drag and opening.
 */
#include "dock/folders/FolderStackGrid.h"

#include "dock/icons/IconCache.h"
#include "widgets/kit/PlainText.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// The name of an entry in at most `lines` lines of `width`, the last one elided.
void drawName(QPainter& painter, const QString& name, const QFont& font, const QRectF& box, int lines)
{
    // The font only measures and breaks the name here. Drawing uses the painter's own font, so the
    // caller must have set the same one on it.
    const QFontMetricsF metrics(font, painter.device());
    QTextLayout layout(name, font, painter.device());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList shown;
    layout.beginLayout();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        // The last allowed line takes the whole rest of the name, not just what the layout fitted,
        // so that the elision shows something was cut. A shorter name runs out of lines earlier
        // and is not elided.
        if (i == lines - 1)
            shown << metrics.elidedText(name.mid(line.textStart()), Qt::ElideRight, box.width());
        else
            shown << name.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    qreal y = box.top();
    for (const QString& text : std::as_const(shown)) {
        painter.drawText(QRectF(box.left(), y, box.width(), metrics.lineSpacing()),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text.trimmed());
        y += metrics.lineSpacing();
    }
}

} // namespace

FolderStackGrid::FolderStackGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is down and hovering would not work.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The hovered and pressed indices belong to the old list, so both are dropped before anything can
// use them on the new one. The size hint depends on the number of entries, hence updateGeometry().
void FolderStackGrid::setEntries(QStringList entries)
{
    m_entries = std::move(entries);
    m_hovered = -1;
    m_pressed = -1;
    verticalScrollBar()->setValue(0);
    updateScrollRange();
    updateGeometry();
    viewport()->update();
}

// One entry still gets 3 columns, 4 get 4, and 7 get 5 with a second row. The result is never
// zero, so it can be divided by.
int FolderStackGrid::columnCount(int entries)
{
    return std::clamp(entries, 3, 5);
}

qreal FolderStackGrid::gridWidth(int columns)
{
    return columns * columnWidth + (columns - 1) * columnSpacing + 2 * padding;
}

int FolderStackGrid::rowCount() const
{
    const int columns = columnCount(int(m_entries.size()));
    // Rounds up: 11 entries in 5 columns give (11 + 4) / 5 = 3 rows, and no entries give 0.
    return (int(m_entries.size()) + columns - 1) / columns;
}

QFont FolderStackGrid::labelFont() const
{
    return SystemFont::ofSize(labelFontSize, QFont::Normal, this);
}

// Every cell has room for all label lines, however short its name. Rows are thus equally high,
// which lets cellAt() and paintEvent() find a row by division.
qreal FolderStackGrid::cellHeight() const
{
    const QFontMetricsF metrics(labelFont(), this);
    return 2 * cellPadding + iconSide + cellSpacing + labelLines * metrics.lineSpacing();
}

qreal FolderStackGrid::contentHeight() const
{
    const int rows = rowCount();
    // The formula below would subtract a row gap for an empty grid.
    if (rows == 0)
        return 2 * padding;
    return rows * cellHeight() + (rows - 1) * rowSpacing + 2 * padding;
}

// Cells fill row by row: with 5 columns, index 7 is row 1, column 2. The rectangle ignores
// scrolling.
QRectF FolderStackGrid::cellRect(int index) const
{
    const int columns = columnCount(int(m_entries.size()));
    const int row = index / columns;
    const int column = index % columns;
    // The cell is wider than its column (the name and its padding): it overhangs it evenly.
    const qreal cellWidth = labelWidth + 2 * cellPadding;
    const qreal columnCentre = padding + column * (columnWidth + columnSpacing) + columnWidth / 2;
    return QRectF(
        columnCentre - cellWidth / 2, padding + row * (cellHeight() + rowSpacing), cellWidth, cellHeight());
}

int FolderStackGrid::cellAt(const QPoint& position) const
{
    if (m_entries.isEmpty())
        return -1;
    const QPointF point(position.x(), position.y() + verticalScrollBar()->value());
    const int columns = columnCount(int(m_entries.size()));
    // floor() gives a point above the first row a negative row, where a plain cast could turn it
    // into row 0.
    const int row = int(std::floor((point.y() - padding) / (cellHeight() + rowSpacing)));
    const int column = int(std::floor((point.x() - padding) / (columnWidth + columnSpacing)));
    // Near a column's edge the neighbour's overhanging cell may hold the point: look at both.
    for (int c = std::max(0, column - 1); c <= std::min(columns - 1, column + 1); ++c) {
        const int index = row * columns + c;
        // The division only narrows the choice; the cell's rectangle decides, so gaps between rows
        // and places after the last entry give -1. If two cells hold the point, the left one wins.
        if (row >= 0 && index >= 0 && index < m_entries.size() && cellRect(index).contains(point))
            return index;
    }
    return -1;
}

QSize FolderStackGrid::sizeHint() const
{
    // A scroll bar, when there is one, lies over the grid's right padding.
    const qreal width = gridWidth(columnCount(int(m_entries.size())));
    // Rounded up like the content in updateScrollRange(): 300.4 becomes 301 in both, so a grid
    // that fits gets no scroll range from the fraction.
    return QSize(int(std::ceil(width)), int(std::ceil(std::min(contentHeight(), maximumHeight))));
}

// Must run whenever the entries or the viewport's height change. Content of 500.2 in a viewport of
// 400 can scroll by 101; content that fits gets a range of 0, which hides the bar.
void FolderStackGrid::updateScrollRange()
{
    const int overflow = int(std::ceil(contentHeight())) - viewport()->height();
    verticalScrollBar()->setRange(0, std::max(0, overflow));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(int(cellHeight() / 2));
}

void FolderStackGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

// Nothing is moved: painting and hit testing read the scroll bar's value afresh, so a repaint is
// enough.
void FolderStackGrid::scrollContentsBy(int, int)
{
    viewport()->update();
}

void FolderStackGrid::paintEvent(QPaintEvent* event)
{
    if (m_entries.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int offset = verticalScrollBar()->value();
    // The exposed area in content coordinates; only the rows it touches are painted. With a
    // padding of 10 and a pitch of 100, a top edge at 250 starts at row 2.
    const QRectF exposed = QRectF(event->rect()).translated(0, offset);
    const int columns = columnCount(int(m_entries.size()));
    const qreal pitch = cellHeight() + rowSpacing;
    const int firstRow = std::max(0, int(std::floor((exposed.top() - padding) / pitch)));
    const int lastRow = std::min(rowCount() - 1, int(std::floor((exposed.bottom() - padding) / pitch)));
    const QFont font = labelFont();
    painter.setFont(font);
    const QColor text = SystemColors::label();
    const QColor hover = SystemColors::withOpacity(SystemColors::primary(), hoverOpacity);
    IconCache& icons = IconCache::shared();
    painter.translate(0, -offset);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = row * columns + column;
            // The last row may be partly filled.
            if (index >= m_entries.size())
                break;
            const QRectF cell = cellRect(index);
            if (index == m_hovered) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(hover);
                painter.drawPath(RoundedShape::rect(cell, hoverRadius));
            }
            const QString& path = m_entries.at(index);
            const QRectF icon(cell.center().x() - iconSide / 2, cell.top() + cellPadding, iconSide, iconSide);
            icons.icon(QUrl::fromLocalFile(path)).paint(&painter, icon.toAlignedRect());
            // Set again for each cell, because the hover background leaves NoPen behind and the
            // name would not be drawn.
            painter.setPen(text);
            const QRectF name(cell.left() + cellPadding, icon.bottom() + cellSpacing, labelWidth,
                cell.bottom() - cellPadding - icon.bottom() - cellSpacing);
            drawName(painter, QFileInfo(path).fileName(), font, name, labelLines);
        }
    }
}

// Repaints only the cell that loses the highlight and the one that gains it, with a pixel around
// each for smoothed edges. -1 stands for no cell.
void FolderStackGrid::setHovered(int index)
{
    if (index == m_hovered)
        return;
    const int offset = verticalScrollBar()->value();
    for (int changed : {m_hovered, index})
        if (changed >= 0 && changed < m_entries.size())
            viewport()->update(
                cellRect(changed).translated(0, -offset).toAlignedRect().adjusted(-1, -1, 1, 1));
    m_hovered = index;
}

bool FolderStackGrid::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave:
        setHovered(-1);
        break;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        // The cell's rectangle goes along with the text, so Qt hides the tooltip once the pointer
        // leaves that cell.
        const int index = cellAt(help->pos());
        // The raw file name, extension and all.
        if (index >= 0)
            QToolTip::showText(help->globalPos(), plainToolTip(QFileInfo(m_entries.at(index)).fileName()),
                viewport(), cellRect(index).translated(0, -verticalScrollBar()->value()).toAlignedRect());
        else
            QToolTip::hideText();
        return true;
    }
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void FolderStackGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Becomes -1 for a press beside the cells, and then neither a drag nor an opening follows.
    m_pressed = cellAt(event->position().toPoint());
    m_pressPosition = event->position().toPoint();
    event->accept();
}

void FolderStackGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    setHovered(cellAt(position));
    if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton)
        && (position - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag starts, so that a release arriving later does not also open the
        // entry.
        const int index = std::exchange(m_pressed, -1);
        startDrag(index);
    }
}

void FolderStackGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = std::exchange(m_pressed, -1);
    if (event->button() != Qt::LeftButton || pressed < 0)
        return;
    // A release over another cell cancels. The callback has to stay the last step, with m_pressed
    // already reset, because this object may be gone when it returns.
    if (cellAt(event->position().toPoint()) == pressed && m_onOpen)
        m_onOpen(m_entries.at(pressed)); // may replace the entries or delete the page
}

// The caller owns the result; startDrag() passes it on to the QDrag.
QMimeData* FolderStackGrid::dragData(const QString& path)
{
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

void FolderStackGrid::startDrag(int index)
{
    // A copy, since the entries may be replaced while exec() runs its event loop.
    const QString path = m_entries.at(index);
    // Lives on the heap because Qt deletes it after the drag.
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData(path));
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = IconCache::shared()
                         .icon(QUrl::fromLocalFile(path))
                         .pixmap(QSize(int(iconSide), int(iconSide)), ratio);
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(int(iconSide / 2), int(iconSide / 2)));
    // Blocks until the drag ends. Copy is the default, but the target may move or link; the result
    // is not used, so the grid takes nothing out of its own list.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

} // namespace pelvane
