/*
 * Measures and paints a chevron followed by a localized label. sizeHint() and paintEvent() each
 * lay out the row from chevronSize and spacing, so a change to one needs the same change in the
 * other.
 */
#include "widgets/popout/PopoutBackButton.h"

#include "core/Texts.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pelvane {

PopoutBackButton::PopoutBackButton(std::function<void()> action, QWidget* parent)
    : HoverButton(std::move(action), parent)
{
    setText(Text::localized("Back"));
    setFont(PopoutStyle::bodyStrong());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PopoutBackButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // A label 30.4 wide gives 11 + 2 + 30.4 = 43.4, rounded up to 44 so that the label is not cut
    // at its natural size.
    const qreal width = chevronSize + spacing + metrics.horizontalAdvance(text());
    return QSize(static_cast<int>(std::ceil(width)),
        static_cast<int>(std::ceil(std::max<qreal>(metrics.height(), chevronSize))));
}

void PopoutBackButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so the chevron and the label fade together.
    painter.setOpacity(isHovered() ? hoveredOpacity : 1);
    const QColor brand = SystemColors::brand();
    Symbols::draw(painter, QRectF(0, 0, chevronSize, height()), u"chevron.left", brand, chevronSize);
    painter.setPen(brand);
    painter.setFont(font());
    const QRectF textBox(chevronSize + spacing, 0, width() - chevronSize - spacing, height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, textBox.width()));
}

} // namespace pelvane
