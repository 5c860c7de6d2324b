#pragma once

#include "widgets/time/CountdownTile.h"

#include <QPointer>

namespace pelvane {

class QuickTimer;

// The quick timer in the bar: its time left in a ring with a play, pause or check symbol, and a
// caption with its length ("Timer · 5 min" on a bottom Dock, "5 min" on side Docks) or "Done". A
// click starts, pauses, or re-arms a finished timer. A context without a model (a picture of the
// widget) shows the item's length, ready.
class QuickTimerWidget final : public CountdownTile {
    Q_OBJECT
public:
    explicit QuickTimerWidget(WidgetContext context, QWidget* parent = nullptr);

    // The caption for `timer` on this tile's edge.
    QString caption(const QuickTimer& timer) const;

protected:
    Face faceAt(const QDateTime& date) const override;
    void click() override;
    void contextChanged() override;

private:
    QString caption(double duration, bool isDone) const;

    QPointer<QuickTimer> m_timer;
};

} // namespace pelvane
