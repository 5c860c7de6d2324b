/*
 * Draws a device's charge as a tinted ring around a middle view, with a badge laid over a notch
 * while the device charges. A new device value goes through refresh(), which updates progress,
 * tint, symbol, notch and badge visibility, while a new size goes through place(), which positions
 * ring, notch and badge. Both call cutNotch(), because the notch depends on the charging flag as
 * well as on the ring's size.
 */
#include "widgets/system/BatteryRing.h"

#include "core/system/SystemMath.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/PaintedLayer.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

namespace {

// The lightning badge: a white bolt on a green circle.
class Badge final : public QWidget {
public:
    explicit Badge(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    // The ring's diameter, not the badge's own. place() sets it, and the bolt is drawn at 0.2 of
    // it: 7.6 for a ring of 38.
    qreal ring = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColors::green());
        const QRectF square(rect());
        painter.drawEllipse(square);
        Symbols::draw(painter, square, u"bolt.fill", Qt::white, BatteryRing::boltShare * ring);
    }
};

} // namespace

// The body reads m_device because `device` has been moved from. refresh() touches both ring and
// badge, so they are made before it runs.
BatteryRing::BatteryRing(BatteryDevice device, qreal size, QWidget* center, QWidget* parent)
    : QWidget(parent)
    , m_device(std::move(device))
    , m_size(size)
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (!center)
        center = m_symbol = new SymbolView(glyph(m_device.kind), glyphShare * size);
    m_ring = new GlyphRing(m_device.fraction, tint(m_device), size, center, this);
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* badge = new Badge(this);
    m_badge = badge;
    refresh();
    setFixedSize(sizeHint());
    place();
    // The tint is one of the light or dark appearance.
    onAppearanceChange(this, [this] { m_ring->setTint(tint(m_device)); });
}

QColor BatteryRing::tint(const BatteryDevice& device)
{
    switch (SystemMath::batteryLevel(device.fraction, device.isCharging)) {
    case LoadLevel::critical:
        return SystemColors::red();
    case LoadLevel::elevated:
        return SystemColors::orange();
    case LoadLevel::normal:
        break;
    }
    return SystemColors::green();
}

QString BatteryRing::glyph(BatteryDeviceKind kind)
{
    switch (kind) {
    case BatteryDeviceKind::mac:
        return QStringLiteral("laptopcomputer");
    case BatteryDeviceKind::keyboard:
        return QStringLiteral("keyboard");
    case BatteryDeviceKind::mouse:
        return QStringLiteral("magicmouse");
    case BatteryDeviceKind::trackpad:
        return QStringLiteral("rectangle.and.hand.point.up.left");
    case BatteryDeviceKind::airPods:
        return QStringLiteral("airpods");
    case BatteryDeviceKind::headphones:
        return QStringLiteral("headphones");
    case BatteryDeviceKind::other:
        break;
    }
    return QStringLiteral("battery.100");
}

void BatteryRing::setDevice(BatteryDevice device)
{
    if (device == m_device)
        return;
    m_device = std::move(device);
    refresh();
}

void BatteryRing::setRingSize(qreal size)
{
    if (size == m_size)
        return;
    m_size = size;
    m_ring->setRingSize(size);
    if (m_symbol)
        m_symbol->setPixelSize(glyphShare * size);
    // place() is called even though a resize leads to it too, because rounding can leave the
    // widget's size unchanged: 38 and 37.5 both give 42 by 38, yet notch and badge still have to
    // follow the ring.
    setFixedSize(sizeHint());
    place();
}

bool BatteryRing::showsBadge() const
{
    return m_device.isCharging;
}

QRectF BatteryRing::ringRect() const
{
    return QRectF((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size);
}

QSize BatteryRing::sizeHint() const
{
    const qreal overhang = std::ceil(overhangShare * m_size);
    return QSize(static_cast<int>(std::ceil(m_size) + 2 * overhang), static_cast<int>(std::ceil(m_size)));
}

void BatteryRing::resizeEvent(QResizeEvent*)
{
    place();
}

void BatteryRing::refresh()
{
    m_ring->setProgress(m_device.fraction);
    // A Dock slid out of sight still counts as visible: its rings land at once all the same.
    if (WindowConcealment::isConcealed(*this))
        m_ring->motion().finish();
    m_ring->setTint(tint(m_device));
    if (m_symbol)
        m_symbol->setSymbol(glyph(m_device.kind));
    cutNotch();
    m_badge->setVisible(m_device.isCharging);
    m_ring->update();
}

void BatteryRing::cutNotch()
{
    // The ring and its middle are cut as one picture, which the ring paints itself: it may lie in
    // a view with an effect of its own (a widget's rounded cut in the bar), inside which another
    // effect cannot draw.
    std::optional<QRectF> circle;
    // The circle is in the ring's own coordinates: at 38 it is 19 wide around (32.3, 30.78). When
    // not charging, the empty optional stands for no cut.
    if (m_device.isCharging) {
        const QPointF center(badgeCenterX * m_size, badgeCenterY * m_size);
        const qreal notch = notchShare * m_size;
        circle = QRectF(center - QPointF(notch / 2, notch / 2), QSizeF(notch, notch));
    }
    PaintedLayer::setCutOut(*m_ring, circle);
}

void BatteryRing::place()
{
    const QRectF square = ringRect();
    m_ring->move(square.topLeft().toPoint());
    // The ring was moved to whole pixels, so the badge is measured from where it landed rather
    // than from `square`. That keeps the badge centred in the notch.
    const QPointF center(m_ring->x() + badgeCenterX * m_size, m_ring->y() + badgeCenterY * m_size);
    cutNotch();
    const qreal badge = badgeShare * m_size;
    m_badge->setGeometry(QRectF(center - QPointF(badge / 2, badge / 2), QSizeF(badge, badge)).toRect());
    static_cast<Badge*>(m_badge)->ring = m_size;
    m_badge->raise();
}

} // namespace pelvane
