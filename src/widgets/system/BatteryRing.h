#pragma once

#include "core/system/BatteryDevice.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace pelvane {

class GlyphRing;
class SymbolView;

// One device's charge ring, tinted by its level, with a view in its middle (the device's symbol
// unless another is given). While the device charges, a round notch is cut into the lower right of
// ring and middle together, so the background shows through, and a lightning badge sits in it.
// The view is as tall as the ring and a little wider, so the badge is not cut off; the ring sits in
// its middle.
class BatteryRing final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal glyphShare = 0.34;
    static constexpr qreal notchShare = 0.5;
    static constexpr qreal badgeShare = 0.38;
    static constexpr qreal boltShare = 0.2;
    // The centre of notch and badge, from the ring's top left.
    static constexpr qreal badgeCenterX = 0.85;
    static constexpr qreal badgeCenterY = 0.81;
    // How far the badge reaches past the ring's right edge.
    static constexpr qreal overhangShare = badgeCenterX + badgeShare / 2 - 1;

    // With `center` null the ring holds the device's symbol at `glyphShare` of its size. The ring
    // takes ownership of `center`.
    BatteryRing(BatteryDevice device, qreal size, QWidget* center = nullptr, QWidget* parent = nullptr);

    // Green while charging; else red at 0.1 and below, orange at 0.2 and below, green above.
    static QColor tint(const BatteryDevice& device);
    // The symbol of a device's kind.
    static QString glyph(BatteryDeviceKind kind);

    const BatteryDevice& device() const { return m_device; }
    void setDevice(BatteryDevice device);
    qreal ringSize() const { return m_size; }
    void setRingSize(qreal size);
    GlyphRing* ring() const { return m_ring; }
    // The symbol in the middle; null when another view was given.
    SymbolView* symbol() const { return m_symbol; }
    bool showsBadge() const;

    // The ring's square within the view.
    QRectF ringRect() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void refresh();
    // Cuts the notch out of ring and middle while the device charges.
    void cutNotch();

    BatteryDevice m_device;
    qreal m_size;
    GlyphRing* m_ring;
    SymbolView* m_symbol = nullptr;
    QWidget* m_badge;
};

} // namespace pelvane
