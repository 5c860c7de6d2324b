#pragma once

#include "core/settings/DockEdge.h"
#include "widgets/kit/Binding.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

namespace pelvane {

class SpringValue;

// One choice of the edge picker: a small sketch of a screen with the Dock at its edge over the
// edge's name. The selection (outline, Dock colour, name and background) follows the kit's content
// spring.
class EdgeButton final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr QSizeF screenSize {64, 42};
    static constexpr qreal screenRadius = 6;
    static constexpr qreal dockInset = 6;
    static constexpr QSizeF bottomDock {30, 4};
    static constexpr QSizeF sideDock {4, 22};
    static constexpr qreal padding = 10;
    static constexpr qreal spacing = 6;
    static constexpr qreal backgroundRadius = 10;
    static constexpr qreal selectedFillOpacity = 0.08;
    static constexpr qreal unselectedOutlineOpacity = 0.5;

    explicit EdgeButton(DockEdge edge, QWidget* parent = nullptr);

    DockEdge edge() const { return m_edge; }
    bool isSelected() const { return m_selected; }
    // Selects or clears, along the spring when the button can be seen.
    void setSelected(bool selected);
    // 1 when drawn fully selected, 0 when not, in between while the spring moves.
    double selection() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DockEdge m_edge;
    bool m_selected = false;
    SpringValue* m_selection;
};

// The three edges the Dock can sit at, side by side; a click on one writes it, also when it is the
// one chosen already. By keyboard they are one radio group: Tab stops once, on the chosen edge, the
// arrows move along the group and Space chooses.
class EdgePicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr int buttonSpacing = 12;
    static constexpr int verticalPadding = 4;

    explicit EdgePicker(Binding<DockEdge> edge, QWidget* parent = nullptr);

    // Shows the bound edge again.
    void refresh();
    EdgeButton* button(DockEdge edge) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasFocusInside() const;
    void setTabStop(EdgeButton* stop);

    Binding<DockEdge> m_edge;
    QList<EdgeButton*> m_buttons;
};

} // namespace pelvane
