#pragma once

#include "widgets/kit/RollingFigure.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

namespace pelvane {

// A figure inside a ring of diameter `ring`: bold, with digits of one width, on one line, in a
// font of 0.24 × the ring and 0.14 × the ring clear on either side. A text too wide first shrinks,
// down to 60 %, and is then cut short. Meant as the centre of a GlyphRing of the same size.
class RingLabel : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal fontShare = 0.24;
    static constexpr qreal insetShare = 0.14;
    static constexpr qreal minimumScale = 0.6;

    RingLabel(QString text, qreal ring, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(QString text);
    // Like setText for a figure: while the label is shown, the characters that changed roll to
    // their new values, up when `value` grew and down when it fell.
    void setNumericText(QString text, double value);
    // The roll of the figure, once a figure was given.
    RollingText* rolling() const { return m_figure.rolling(); }
    qreal ring() const { return m_ring; }
    void setRing(qreal ring);

    // The font the text is drawn in at the current width.
    QFont shownFont() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fullFont() const;

    // The font last found for a text in a room, and the text's width in it.
    struct Shown {
        QString text;
        qreal room = 0;
        qreal ring = 0;
        qreal dpi = 0;
        QFont application;
        QFont font;
        qreal textWidth = 0;
    };

    QString m_text;
    RollingFigure m_figure {*this};
    qreal m_ring;
    mutable std::optional<Shown> m_shown;
};

} // namespace pelvane
