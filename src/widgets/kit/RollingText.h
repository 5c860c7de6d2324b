#pragma once

#include "widgets/kit/Spring.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QTransform>

#include <array>
#include <optional>

class QPainter;
class QPaintDevice;

namespace pelvane {

class SpringValue;

// A figure whose changed characters roll to their new values, like the wheels of a counter: each
// character that differs from the one in its place before leaves one way while its successor comes
// in from the other, and the characters that stay the same hold still. New characters come up from
// below when the value grew and down from above when it fell. Places are matched from the end,
// where a figure's units sit, so "9%" to "10%" rolls the 9 into the 0 and brings in the 1.
//
// A view owns one, calls `setText` when its figure changes and `paint` from its paintEvent;
// `changed` asks for a repaint while the characters roll. Nothing runs once they settle.
class RollingText final : public QObject {
    Q_OBJECT
public:
    // One place of the figure: the character shown before and the one shown now, empty where the
    // shorter text has no character.
    struct Place {
        QString before;
        QString now;

        bool rolls() const { return before != now; }
        friend bool operator==(const Place&, const Place&) = default;
    };

    static constexpr Spring rollSpring = contentSpring;

    explicit RollingText(QObject* parent = nullptr);

    const QString& text() const { return m_text; }
    // The value the text stands for, which decides which way the next change rolls.
    double value() const { return m_value; }
    bool isRolling() const;
    SpringValue& motion() const { return *m_motion; }

    // Shows `text` for `value`; rolls from the text shown so far when `animated` and there was one.
    void setText(QString text, double value, bool animated);
    // Ends a roll at once.
    void finish();

    // Draws the text in the painter's font and pen inside `area`, on one line, cut short with
    // `elide` when it does not fit.
    void paint(QPainter& painter, const QRectF& area, Qt::Alignment alignment,
        Qt::TextElideMode elide = Qt::ElideNone) const;
    // For a caller that draws the text itself while it stands still: notes where it is drawn, as
    // paint does, and gives the text as paint would draw it.
    QString stillText(QPainter& painter, const QRectF& area, Qt::Alignment alignment,
        Qt::TextElideMode elide = Qt::ElideNone) const;
    // What the next paint on `device` changes: the span of the places that roll or slide, the
    // height of the area last drawn, in the device's coordinates. The whole area when the text
    // jumped to its value; a null rectangle when the text was never drawn on `device`.
    QRect changedRect(const QPaintDevice* device) const;

    // The places of a roll from `before` to `now`, matched from the end.
    static QList<Place> places(const QString& before, const QString& now);
    // Draws a roll from `before` to `now` at `progress` (0 shows `before`, 1 shows `now`);
    // `upwards` brings new characters up from below.
    static void paintRoll(QPainter& painter, const QRectF& area, Qt::Alignment alignment,
        const QString& before, const QString& now, bool upwards, double progress);

signals:
    void changed();

private:
    // Where and how the text was last drawn.
    struct Drawn {
        const QPaintDevice* device = nullptr;
        QRectF area;
        QTransform transform;
        QFont font;
        Qt::Alignment alignment;
        Qt::TextElideMode elide = Qt::ElideNone;

        friend bool operator==(const Drawn&, const Drawn&) = default;
    };

    // Where each place of a roll stands before and after it, and how wide it is.
    struct LaidPlace {
        Place place;
        qreal from = 0;
        qreal to = 0;
        qreal advance = 0;
        // The two characters shaped once, for drawing on every frame.
        QStaticText before;
        QStaticText now;
    };
    // A roll from one text to another laid out on a line: measured once for the roll, as measuring
    // shapes the texts, and drawn on each of its frames.
    struct Layout {
        QRectF area;
        qreal baseline = 0;
        qreal ascent = 0;
        qreal travel = 0;
        QList<LaidPlace> places;
    };
    static Layout layout(const QFont& font, const QRectF& area, Qt::Alignment alignment,
        const QString& before, const QString& now);
    static void paintLayout(QPainter& painter, const Layout& layout, bool upwards, double progress);
    // The layout of the roll under way, where the text was last drawn.
    const Layout& rollLayout() const;

    // A text cut to a width, kept: measuring it shapes it anew, and the text is drawn far more often
    // than it changes.
    struct Elided {
        QString text;
        QFont font;
        qreal width = 0;
        Qt::TextElideMode mode = Qt::ElideNone;
        QString shown;
    };
    QString elided(const QString& text, const QFont& font, qreal width, Qt::TextElideMode mode) const;

    SpringValue* m_motion;
    mutable Drawn m_drawn;
    mutable std::array<std::optional<Elided>, 2> m_elided;
    mutable std::optional<Layout> m_layout;
    QString m_text;
    QString m_before;
    double m_value = 0;
    bool m_upwards = true;
};

} // namespace pelvane
