#pragma once

#include "widgets/host/TappableWidget.h"

#include <QColor>
#include <QDateTime>
#include <QString>

namespace pelvane {

class CountdownState;
class CountdownTimeline;
class GlyphRing;
class GlyphStack;
class SymbolView;
class WidgetCard;
class WidgetReadout;

// What the focus timer's and the quick timer's tiles share: a ring that empties as the time runs
// out, with a play, pause or check symbol in it, beside (bottom Dock) or above (side Docks) the time
// left and a caption, on the widget card. A click on any part of the tile runs the kind's action.
// It redraws every second while its countdown runs and it can be seen, else only when the
// countdown changes.
class CountdownTile : public TappableWidget {
    Q_OBJECT
public:
    // The ring's side, of the reference height, and the symbol's size, of the ring's side.
    static constexpr qreal ringShare = 0.62;
    static constexpr qreal symbolShare = 0.26;

    // What the tile shows.
    struct Face {
        double progress = 1;
        QColor tint;
        QString symbol;
        QString title;
        QString caption;

        friend bool operator==(const Face&, const Face&) = default;
    };
    const Face& face() const { return m_face; }
    // Whether the tile's one-second timeline runs now.
    bool isTicking() const;

protected:
    CountdownTile(WidgetContext context, QWidget* parent);

    // The picture of the countdown at `date`.
    virtual Face faceAt(const QDateTime& date) const = 0;
    // Follows `state`'s changes and its running (none for a picture without a model).
    void watch(CountdownState* state);
    // Draws the face of now again.
    void refresh();
    // Lays the tile out for the context and refreshes; subclasses fetch their state first.
    void contextChanged() override;

    void resizeEvent(QResizeEvent* event) override;

private:
    WidgetCard* m_card;
    SymbolView* m_symbol;
    GlyphRing* m_ring;
    WidgetReadout* m_readout;
    GlyphStack* m_stack;
    CountdownTimeline* m_timeline = nullptr;
    Face m_face;
};

} // namespace pelvane
