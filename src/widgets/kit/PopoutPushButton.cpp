/*
 * Paints a push button from the state QAbstractButton keeps: isDown() picks the fill and
 * isEnabled() the overall opacity. The font is set on the widget once, so sizeHint() and
 * paintEvent() measure the title alike. The shape is drawn as a shadow sliver, then the fill, then
 * the title.
 */
#include "widgets/kit/PopoutPushButton.h"

#include "widgets/kit/FocusRing.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemColors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace pelvane {

namespace {

constexpr qreal pressedProminentOpacity = 0.8;
constexpr qreal darkOpacity = 0.2;
constexpr qreal darkPressedOpacity = 0.3;
constexpr qreal lightOpacity = 0.85;
constexpr qreal lightPressedOpacity = 0.7;
constexpr qreal shadowOpacity = 0.12;
constexpr qreal shadowOffset = 0.5;

} // namespace

PopoutPushButton::PopoutPushButton(const QString& title, bool isProminent, QWidget* parent)
    : QAbstractButton(parent)
    , m_prominent(isProminent)
{
    setText(title);
    setFont(PopoutStyle::bodyStrong());
    FocusRing::watch(this, radius);
    setAttribute(Qt::WA_TranslucentBackground);
    // Fixed both ways: the button keeps to its size hint and a layout does not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor PopoutPushButton::fill() const
{
    const bool pressed = isDown();
    if (m_prominent)
        return SystemColors::withOpacity(SystemColors::brand(), pressed ? pressedProminentOpacity : 1);
    // Pressing makes the white stronger in the dark appearance, 0.2 to 0.3, and weaker in the
    // light one, 0.85 to 0.7.
    if (SystemColors::currentAppearance() == SystemColors::Appearance::dark)
        return SystemColors::withOpacity(Qt::white, pressed ? darkPressedOpacity : darkOpacity);
    return SystemColors::withOpacity(Qt::white, pressed ? lightPressedOpacity : lightOpacity);
}

QSize PopoutPushButton::sizeHint() const
{
    const qreal text = QFontMetricsF(font()).horizontalAdvance(this->text());
    // Rounded up before the padding is added: a title of 41.3 gives 42 + 20 = 62, which leaves it
    // room enough to be drawn without an ellipsis.
    return QSize(static_cast<int>(std::ceil(text)) + 2 * horizontalPadding, buttonHeight);
}

void PopoutPushButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set on the painter, so shadow, fill and title all fade together when disabled.
    painter.setOpacity(isEnabled() ? 1 : disabledOpacity);
    // The shadow sits half a point below and shows only outside the button, so that a translucent
    // fill is not darkened by it.
    const QRectF bounds = QRectF(rect()).adjusted(0, 0, 0, -shadowOffset);
    const QPainterPath shape = RoundedShape::rect(bounds, radius);
    // The fill shape is 21.5 high at the button's usual 22; the same shape moved down 0.5, less
    // the original, leaves just the thin rim along the bottom.
    painter.fillPath(RoundedShape::rect(bounds.translated(0, shadowOffset), radius).subtracted(shape),
        SystemColors::withOpacity(Qt::black, shadowOpacity));
    painter.fillPath(shape, fill());
    painter.setPen(m_prominent ? QColor(Qt::white) : SystemColors::primary());
    painter.setFont(font());
    painter.drawText(bounds.adjusted(horizontalPadding, 0, -horizontalPadding, 0),
        Qt::AlignCenter | Qt::TextSingleLine,
        QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, bounds.width() - 2 * horizontalPadding));
}

} // namespace pelvane
