#pragma once

#include <QWidget>

namespace pelvane {

// A row of thin upright ticks across the width it is given, filled from the left as `progress` runs
// from 0 to 1: one tick per 0.075 of the reference height, at least ten.
class TickBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal tickSpacingShare = 0.075;
    static constexpr qreal tickWidthShare = 0.024;
    static constexpr int minimumTicks = 10;
    static constexpr qreal filledOpacity = 0.9;
    static constexpr qreal emptyOpacity = 0.18;

    TickBar(double progress, qreal referenceHeight, QWidget* parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    void setReferenceHeight(qreal height);

    // The ticks a bar of this width holds, and how many of them `progress` fills (halves round up).
    static int tickCount(qreal width, qreal referenceHeight);
    static int filledTicks(double progress, int ticks);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress;
    qreal m_referenceHeight;
};

} // namespace pelvane
