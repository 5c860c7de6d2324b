#pragma once

#include "widgets/kit/Spring.h"

#include <QAbstractAnimation>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace pelvane {

// The springs that carry the bar's slots from where they were drawn to where they now belong.
//
// A change that animates lays a spring over the bar: it remembers how far each slot (and the bar
// itself) jumped, and draws them displaced by that distance, shrinking to nothing along the spring.
// Displacements add up, so a change that does not animate (the pointer moving inside the bar) moves
// the targets at once while earlier springs play out on top of it, and nothing ever jumps.
//
// Slots that come or go get a transition instead: a progress from 0 to 1 (coming) or from 1 to 0
// (going) along the spring of the change.
//
// Times are the animation's own milliseconds; it runs while any spring does and stops by itself.
class BarMotion final : public QAbstractAnimation {
    Q_OBJECT
public:
    // What of a slot moves: its start along the bar and its magnification.
    struct SlotValues {
        double start = 0;
        double scale = 0;

        friend bool operator==(const SlotValues&, const SlotValues&) = default;
    };
    // What of the bar moves: its length, its thickness and the shift of its scrolled content.
    struct BarValues {
        double length = 0;
        double thickness = 0;
        double shift = 0;

        friend bool operator==(const BarValues&, const BarValues&) = default;
    };

    explicit BarMotion(QObject* parent = nullptr);

    int duration() const override { return -1; }

    // Lays a spring over the bar: the slots with these ids, and the bar, are drawn displaced by
    // these amounts (where they were minus where they now belong), shrinking to 0. Nothing when
    // nothing is displaced.
    void add(Spring spring, QHash<QString, SlotValues> slotDisplacements, BarValues barDisplacement);
    // A slot comes (appearing) or goes; a newer transition of the same slot replaces the older one,
    // starting from the progress it had reached.
    void addTransition(const QString& id, Spring spring, bool appearing);

    // What remains of every displacement now, summed.
    SlotValues slotDisplacement(const QString& id) const;
    BarValues barDisplacement() const;
    // Ends a slot's transition where it is: the slot shows as it is.
    void cancelTransition(const QString& id);
    // The progress of a slot's transition; none when it has none.
    std::optional<double> transition(const QString& id) const;
    // Whether a slot is going away.
    bool isDeparting(const QString& id) const;

    // Nothing moves.
    bool isIdle() const { return m_layers.isEmpty() && m_transitions.isEmpty(); }
    // Drops every spring at once.
    void clear();

signals:
    // A frame: the displacements and progresses have changed.
    void advanced();
    // The transition of a slot that was going away has ended.
    void departed(const QString& id);

protected:
    void updateCurrentTime(int milliseconds) override;

private:
    struct Layer {
        Spring spring;
        double settling = 0; // seconds
        int startedAt = 0; // milliseconds of the animation's time
        QHash<QString, SlotValues> slotDisplacements;
        BarValues bar;
    };
    struct Transition {
        Spring spring;
        double settling = 0;
        int startedAt = 0;
        double from = 0;
        double to = 1;
    };

    // The milliseconds of the animation's time now: 0 when it is about to start.
    int now() const;
    void run();
    double remaining(const Layer& layer) const;
    double progress(const Transition& transition) const;

    QList<Layer> m_layers;
    QHash<QString, Transition> m_transitions;
    int m_time = 0;
};

} // namespace pelvane
