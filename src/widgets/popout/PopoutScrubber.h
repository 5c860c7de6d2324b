#pragma once

#include "widgets/kit/PointerTracking.h"
#include "widgets/kit/Spring.h"

#include <QAbstractSlider>
#include <QColor>
#include <QList>

#include <functional>
#include <optional>

namespace pelvane {

class SpringValue;

// What a scrubber makes of the pointer, apart from drawing: where a drag stands and which values it
// commits. A press is a drag step; a release commits the last step's value; with
// `commitsWhileDragging` every step commits too. Hovering never commits.
struct ScrubberGesture {
    PointerTracking::State pointer;
    double width = 1; // never below 1
    std::optional<double> lastDrag;

    // x over the width, held to 0 … 1; NaN gives 0.
    static double fractionAt(double x, double width);
    void setWidth(double measured) { width = std::max(measured, 1.0); }
    // The value under the pointer; none when it is not over the bar.
    std::optional<double> dragFraction() const;
    // What the bar shows: the dragged value during a drag, else `fraction` held to 0 … 1.
    double drawn(double fraction) const;
    // The value the label shows during a drag; none otherwise.
    std::optional<double> labelValue() const;
    // Takes a new pointer report; returns the values to commit, in order.
    QList<double> report(const PointerTracking::State& state, bool commitsWhileDragging);
};

// A thin bar showing a value of 0 … 1 that a click or a drag sets. Under the pointer it thickens, its
// fill darkens and a knob appears, along a quick spring. Disabled, it ignores the pointer and shows no
// knob.
//
// It is a slider for the keyboard and screen readers too: Tab reaches it and shows its ring, the arrow
// keys (and Page Up/Down, Home, End) move it in whole steps of what it stands for (seconds, percent)
// and commit each step, and a screen reader reads and sets it as a slider with that value. Disabled,
// Tab passes it by.
class PopoutScrubber final : public QAbstractSlider {
    Q_OBJECT
public:
    static constexpr int stripHeight = 14;
    static constexpr qreal barHeight = 4;
    static constexpr qreal hoveredBarHeight = 6;
    static constexpr qreal knobSide = 12;
    static constexpr qreal fillOpacity = 0.65;
    static constexpr qreal hoveredFillOpacity = 0.9;
    static constexpr Spring hoverSpring {0.15, 0.85};

    PopoutScrubber(
        bool commitsWhileDragging, std::function<void(double)> onCommit, QWidget* parent = nullptr);

    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    // How many whole units the bar spans (0 … `units`) and how far an arrow key moves it.
    void setSteps(int units, int singleStep);
    void setTint(QColor tint);
    void setScrubEnabled(bool enabled);
    bool isScrubEnabled() const { return m_enabled; }
    // Told the dragged value (none when no drag is under way) whenever it changes.
    void setOnLabel(std::function<void(std::optional<double>)> onLabel) { m_onLabel = std::move(onLabel); }
    bool isHovered() const;
    // How far the look has gone towards hovered: 0 resting, 1 hovered.
    SpringValue& hoverMotion() const { return *m_hover; }
    qreal shownBarHeight() const;
    const ScrubberGesture& gesture() const { return m_gesture; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The wheel scrolls what holds the bar, as it did before the bar was a slider.
    void wheelEvent(QWheelEvent* event) override;

private:
    void pointerChanged(const PointerTracking::State& state);
    void followHover();
    void showFraction();
    void stepped(int value);

    bool m_commitsWhileDragging;
    std::function<void(double)> m_onCommit;
    std::function<void(std::optional<double>)> m_onLabel;
    double m_fraction = 0;
    // None: the primary colour of the appearance at each repaint.
    std::optional<QColor> m_tint;
    bool m_enabled = true;
    ScrubberGesture m_gesture;
    PointerTracking* m_tracking;
    SpringValue* m_hover;
    // The slider's value is being set from the fraction shown, not by a key or a screen reader.
    bool m_showing = false;
};

} // namespace pelvane
