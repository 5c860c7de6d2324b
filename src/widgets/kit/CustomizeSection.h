#pragma once

#include <QLineF>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace pelvane {

// A group of settings rows in a faint rounded box, with an optional caption above and an optional
// footnote below that wraps onto as many lines as it needs. A divider, inset 10 from the box's
// left, separates each shown row from the one before; hiding or showing a row moves them at once.
class CustomizeSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 6;
    static constexpr int rowHorizontalPadding = 10;
    static constexpr int rowVerticalPadding = 7;
    static constexpr int dividerInset = 10;
    static constexpr qreal boxRadius = 10;
    static constexpr qreal boxFillOpacity = 0.05;
    static constexpr qreal boxOutlineOpacity = 0.06;
    static constexpr int captionPadding = 2;

    explicit CustomizeSection(std::optional<QString> title = std::nullopt,
        std::optional<QString> footer = std::nullopt, QWidget* parent = nullptr);

    // Adds a row at the end; the section takes ownership.
    void addRow(QWidget* row);

    // The rows added that are not hidden, in order.
    QList<QWidget*> visibleRows() const;
    // The dividers as drawn now, in the box's coordinates.
    QList<QLineF> dividers() const;
    QWidget* box() const;
    QLabel* titleLabel() const { return m_title; }
    QLabel* footerLabel() const { return m_footer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Box;

    QLabel* m_title = nullptr;
    QLabel* m_footer = nullptr;
    Box* m_box;
    QVBoxLayout* m_rows;
    QList<QPointer<QWidget>> m_added;
};

} // namespace pelvane
