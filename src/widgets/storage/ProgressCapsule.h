#pragma once

#include <QColor>
#include <QWidget>

namespace pelvane {

// A capsule as high as the view, from its leading edge across `fraction` (0 to 1) of its width:
// the scan's progress along a tile and a folder's share in the results. Takes no clicks.
class ProgressCapsule final : public QWidget {
    Q_OBJECT
public:
    ProgressCapsule(double fraction, QColor color, QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }
    // The width filled now.
    qreal filledWidth() const { return width() * m_fraction; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    QColor m_color;
};

} // namespace pelvane
