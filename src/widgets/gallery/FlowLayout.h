#pragma once

#include <QLayout>
#include <QList>

namespace pelvane {

// A layout that wraps its widgets into rows (see FlowRows): each at its size hint, never squeezed,
// `spacing` apart in a row and between rows. Its height follows the width it is given. Hidden
// widgets take no place. It keeps nothing between passes but its items.
class FlowLayout final : public QLayout {
    Q_OBJECT
public:
    explicit FlowLayout(int spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // All in one row.
    QSize sizeHint() const override;
    // Nothing: a child wider than the room sticks out instead of widening the layout.
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& bounds) override;

private:
    QList<QLayoutItem*> shownItems() const;

    QList<QLayoutItem*> m_items;
};

} // namespace pelvane
