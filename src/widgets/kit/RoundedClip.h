#pragma once

#include <QGraphicsEffect>
#include <QRegion>

#include <optional>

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
    // The pixels of `view` the rounded cut takes anything from.
    QRegion cutPixels(const QRect& view) const;

    struct Cut {
        QRect view;
        qreal radius = 0;
        QRegion pixels;
    };

    qreal m_radius;
    mutable std::optional<Cut> m_cut;
};

} // namespace pelvane
