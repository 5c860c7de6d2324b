#pragma once

#include "core/settings/DockEdge.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace pelvane {

// One arrow of the scrolling strip: a plain button showing a chevron symbol, pressable over its
// whole frame.
class ScrollArrowButton final : public QAbstractButton {
    Q_OBJECT
public:
    ScrollArrowButton(QString symbol, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    void setSymbol(QString symbol);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
};

// The pair of arrow buttons after the scrolling strip, backward first: left and right on a bottom
// Dock, up and down on a side Dock. Pressing one calls the scroll action with -1 (backward) or +1
// (forward). The buttons are never disabled: at either end the strip stays where it is.
class ScrollArrows final : public QWidget {
    Q_OBJECT
public:
    using Scroll = std::function<void(qreal direction)>;

    // Each button's frame on every edge, and the gap between the two.
    static constexpr qreal buttonWidth = 13;
    static constexpr qreal buttonHeight = 24;
    static constexpr qreal spacing = 2;
    // The symbols are drawn as large as those of an 11-point semibold system font: the icon font's
    // glyphs fill an em square about a third larger than the font size.
    static constexpr qreal symbolPointSize = 11;
    static constexpr qreal symbolPixelSize = 14;

    ScrollArrows(DockEdge edge, Scroll scroll, QWidget* parent = nullptr);

    DockEdge edge() const { return m_edge; }
    void setEdge(DockEdge edge);

    ScrollArrowButton* backward() const { return m_backward; }
    ScrollArrowButton* forward() const { return m_forward; }

    // The symbol names of the two buttons on that edge.
    static QString backwardSymbol(DockEdge edge);
    static QString forwardSymbol(DockEdge edge);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();

    DockEdge m_edge;
    Scroll m_scroll;
    ScrollArrowButton* m_backward;
    ScrollArrowButton* m_forward;
};

} // namespace pelvane
