#pragma once

#include <QString>
#include <QWidget>

namespace pelvane {

// The text in the middle of a ring: bold, monospaced digits, 0.24 of the ring's side, kept 0.14 of
// the side clear of the ring on each side; a text too wide shrinks down to 60 % and is then cut.
class RingLabel : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal fontShare = 0.24;
    static constexpr qreal insetShare = 0.14;
    static constexpr qreal minimumScale = 0.6;

    RingLabel(QString text, qreal ring, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(QString text);
    qreal ring() const { return m_ring; }
    void setRing(qreal ring);

    // The font the text is drawn in at the current width.
    QFont shownFont() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;

    QString m_text;
    qreal m_ring;
};

} // namespace pelvane
