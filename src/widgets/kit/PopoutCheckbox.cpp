/*
 * Draws a check box row whose truth lives in the binding; the button's own checked state is just a
 * copy of it. A click writes the opposite of the bound value, then refresh() reads the result back
 * and repaints. The box and title rectangles are worked out from the current size, so drawing
 * follows a resize.
 */
#include "widgets/kit/PopoutCheckbox.h"

#include "widgets/kit/Accessibility.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace pelvane {

PopoutCheckbox::PopoutCheckbox(QString title, QColor tint, Binding<bool> isOn, QWidget* parent)
    : QAbstractButton(parent)
    , m_title(std::move(title))
    , m_tint(std::move(tint))
    , m_isOn(std::move(isOn))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_title);
    setCheckable(true);
    setChecked(m_isOn.get());
    Accessibility::setRole(this, QAccessible::CheckBox);
    FocusRing::watch(this, 4);
    // By now the click has flipped the button's own checked state, so the write goes by the bound
    // value instead. Reading back afterwards brings the two together, even if the setter kept the
    // old value.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The write may close the page holding the box: the setter runs from a copy.
        const QPointer<PopoutCheckbox> self = this;
        const std::function<void(bool)> set = m_isOn.set;
        set(!m_isOn.get());
        if (self)
            refresh();
    });
}

QRectF PopoutCheckbox::boxRect() const
{
    const qreal top = (height() - boxSide) / 2.0;
    return QRectF(0, top, boxSide, boxSide);
}

QRectF PopoutCheckbox::titleRect() const
{
    const qreal left = boxSide + spacing;
    // A row narrower than 23 (box and spacing) leaves the title no width rather than a negative
    // one.
    return QRectF(left, 0, std::max<qreal>(0, width() - left), height());
}

QString PopoutCheckbox::shownTitle() const
{
    return QFontMetricsF(font()).elidedText(m_title, Qt::ElideRight, titleRect().width());
}

QSize PopoutCheckbox::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounded up so the title is not cut: an advance of 60.2 gives 15 + 8 + 61 = 84.
    return QSize(boxSide + spacing + int(std::ceil(metrics.horizontalAdvance(m_title))),
        std::max(boxSide, int(std::ceil(metrics.height()))));
}

QSize PopoutCheckbox::minimumSizeHint() const
{
    // The title can be elided away, but the box stays whole.
    return QSize(boxSide, sizeHint().height());
}

void PopoutCheckbox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isOn();
    const QRectF box = boxRect();
    if (on)
        painter.fillPath(RoundedShape::rect(box, boxRadius), m_tint);
    // Stroked inside the box's border.
    const qreal inset = strokeWidth / 2;
    painter.setPen(QPen(m_tint, strokeWidth));
    painter.setBrush(Qt::NoBrush);
    // With a stroke of 1.5 the inset is 0.75: the path shrinks to 13.5 a side and its radius to
    // 3.25, so the stroke's outer edge falls on the box's outline.
    painter.drawPath(RoundedShape::rect(box.adjusted(inset, inset, -inset, -inset), boxRadius - inset));
    if (on)
        Symbols::draw(painter, box, u"checkmark", Qt::white, checkmarkSize);
    painter.setFont(font());
    painter.setPen(SystemColors::label());
    painter.drawText(titleRect(), Qt::AlignLeading | Qt::AlignVCenter, shownTitle());
}

} // namespace pelvane
