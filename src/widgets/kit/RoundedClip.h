#pragma once

#include <QGraphicsEffect>

namespace pelvane {

// Draws a view and everything inside it through a rounded rectangle of its own size, with smooth
// (anti-aliased) edges, which a widget mask cannot give.
class RoundedClip final : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit RoundedClip(qreal radius, QObject* parent = nullptr);

    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

protected:
    void draw(QPainter* painter) override;

private:
    // Whether what `painter` draws anew reaches into a rounded corner.
    bool reachesCorner(QPainter& painter) const;

    qreal m_radius;
};

} // namespace pelvane
