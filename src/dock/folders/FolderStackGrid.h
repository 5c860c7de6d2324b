#pragma once

#include <QAbstractScrollArea>
#include <QStringList>

#include <functional>

class QMimeData;

namespace pelvane {

// The entries of a stack page as a grid of icons with their names under them, three to five fixed
// columns wide, scrolling beyond a fixed height. Only the rows in sight are drawn, so a folder of
// ten thousand entries costs no more to show than one of ten. A click opens an entry, a drag
// carries its file out, the pointer resting on a cell lights it and shows the file's name.
class FolderStackGrid final : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr qreal columnWidth = 80;
    static constexpr qreal columnSpacing = 8;
    static constexpr qreal rowSpacing = 12;
    static constexpr qreal padding = 14;
    static constexpr qreal maximumHeight = 420;
    static constexpr qreal iconSide = 52;
    static constexpr qreal labelWidth = 76;
    static constexpr qreal labelFontSize = 11;
    static constexpr int labelLines = 2;
    static constexpr qreal cellPadding = 4;
    static constexpr qreal cellSpacing = 4; // between icon and name
    static constexpr qreal hoverRadius = 8;
    static constexpr qreal hoverOpacity = 0.08;

    explicit FolderStackGrid(QWidget* parent = nullptr);

    // Entry paths, in the order shown.
    const QStringList& entries() const { return m_entries; }
    void setEntries(QStringList entries);
    // Runs with an entry's path when it is clicked.
    void setOnOpen(std::function<void(const QString&)> onOpen) { m_onOpen = std::move(onOpen); }

    // 1 to 3 entries: 3 columns; 4: 4; 5 or more: 5.
    static int columnCount(int entries);
    // The grid's width for that many columns, padding included.
    static qreal gridWidth(int columns);
    int rowCount() const;
    // One cell: padding, icon, spacing, two lines of name, padding.
    qreal cellHeight() const;
    // The whole grid's height, padding included, before it is cut to the maximum.
    qreal contentHeight() const;

    // The cell of entry `index` in the grid's own coordinates (before scrolling); the cell at a
    // point of the viewport, -1 for none.
    QRectF cellRect(int index) const;
    int cellAt(const QPoint& viewportPosition) const;
    int hoveredIndex() const { return m_hovered; }

    // What dragging an entry out carries: its file, as a file URL (the caller owns it).
    static QMimeData* dragData(const QString& path);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setHovered(int index);
    void updateScrollRange();
    void startDrag(int index);
    QFont labelFont() const;

    QStringList m_entries;
    std::function<void(const QString&)> m_onOpen;
    int m_hovered = -1;
    int m_pressed = -1;
    QPoint m_pressPosition;
};

} // namespace pelvane
