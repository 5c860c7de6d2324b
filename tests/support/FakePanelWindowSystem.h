#pragma once

#include "platform/PanelWindowSystem.h"

#include <QList>

namespace pelvane {

// Records what a panel asked of the window system; the test decides whether a compositing manager
// runs.
class FakePanelWindowSystem final : public PanelWindowSystem {
public:
    void setLevel(QWindow&, Level level) override { levels << level; }
    void setInputRegion(QWindow&, const QRegion& region) override { inputRegions << region; }
    void setDrawnRegion(QWindow&, const std::optional<QRegion>& region) override { drawnRegions << region; }
    bool isCompositing() const override { return compositing; }

    // A compositing manager starts or stops, and says so.
    void setCompositing(bool on)
    {
        compositing = on;
        emit compositingChanged();
    }

    bool compositing = true;
    QList<Level> levels;
    QList<QRegion> inputRegions;
    QList<std::optional<QRegion>> drawnRegions;
};

} // namespace pelvane
