/*
 * Lays out and paints a row of up to three texts over a hover highlight, while the click action
 * and the hover state come from HoverButton. sizeHint() and paintEvent() each work out the layout
 * from the same fonts and constants, so a change to the lines or gaps of one belongs in the other
 * too. Both ask showsDetail() whether there is a second line.
 */
#include "widgets/kit/PopoutListButton.h"

#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemColors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace pelvane {

namespace {

constexpr int lineSpacing = 1;

} // namespace

PopoutListButton::PopoutListButton(QString title, std::optional<QString> detail,
    std::optional<QString> trailing, std::function<void()> action, QWidget* parent)
    : HoverButton(std::move(action), parent)
    , m_title(std::move(title))
    , m_detail(std::move(detail))
    , m_trailing(std::move(trailing))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_title);
}

void PopoutListButton::setTexts(QString title, std::optional<QString> detail, std::optional<QString> trailing)
{
    m_title = std::move(title);
    m_detail = std::move(detail);
    m_trailing = std::move(trailing);
    setAccessibleName(m_title);
    // The size hint depends on the texts, so the layout has to ask for it again; update() alone
    // would repaint at the old size.
    updateGeometry();
    update();
}

bool PopoutListButton::showsDetail() const
{
    // An empty detail counts as none, so it adds no blank second line to the height.
    return m_detail && !m_detail->isEmpty();
}

QRect PopoutListButton::contentRect() const
{
    return rect().adjusted(highlightOutset, verticalPadding, -highlightOutset, -verticalPadding);
}

QSize PopoutListButton::sizeHint() const
{
    const QFontMetricsF title(PopoutStyle::bodyStrong());
    const QFontMetricsF caption(PopoutStyle::caption());
    qreal height = title.height();
    // With a title 16 high and a caption 13, the lines take 16 + 1 + 13 = 30, and the padding
    // makes the row 34.
    if (showsDetail())
        height += lineSpacing + caption.height();
    qreal width = title.horizontalAdvance(m_title);
    // The two lines share one column, so the wider of them decides.
    if (showsDetail())
        width = std::max(width, caption.horizontalAdvance(*m_detail));
    width += minimumSpacer;
    if (m_trailing)
        width += 2 * spacing + caption.horizontalAdvance(*m_trailing);
    return QSize(static_cast<int>(std::ceil(width)) + 2 * highlightOutset,
        static_cast<int>(std::ceil(height)) + 2 * verticalPadding);
}

void PopoutListButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fills the whole row, outset included, while the texts keep to contentRect().
    if (isHovered())
        painter.fillPath(RoundedShape::rect(rect(), radius),
            SystemColors::withOpacity(SystemColors::primary(), hoverOpacity));

    const QRectF content = contentRect();
    const QFont titleFont = PopoutStyle::bodyStrong();
    const QFont captionFont = PopoutStyle::caption();
    const QFontMetricsF title(titleFont);
    const QFontMetricsF caption(captionFont);
    qreal textRight = content.right();
    if (m_trailing) {
        // Held to half the content, so a long trailing text is elided before it can push the title
        // out.
        const qreal width = std::min(caption.horizontalAdvance(*m_trailing), content.width() / 2);
        painter.setFont(captionFont);
        painter.setPen(SystemColors::secondaryLabel());
        painter.drawText(QRectF(content.right() - width, content.top(), width, content.height()),
            Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
            caption.elidedText(*m_trailing, Qt::ElideRight, width));
        textRight -= width + spacing;
    }
    // In content 200 wide with a trailing text of 40, textRight lies 152 in, and taking off 6 and
    // 8 leaves 138 for the title and detail. Very narrow rows end at 0 instead of a negative
    // width.
    const qreal textWidth = std::max<qreal>(0, textRight - minimumSpacer - spacing - content.left());
    const qreal linesHeight = title.height() + (showsDetail() ? lineSpacing + caption.height() : 0);
    // The lines are centred as one block: 30 of text in 40 of content starts 5 down, and a title
    // alone sits in the middle.
    qreal y = content.top() + (content.height() - linesHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(SystemColors::primary());
    painter.drawText(QRectF(content.left(), y, textWidth, title.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        title.elidedText(m_title, Qt::ElideRight, textWidth));
    if (!showsDetail())
        return;
    // The detail starts below the title by the same spacing that linesHeight counted, which keeps
    // the block centred.
    y += title.height() + lineSpacing;
    painter.setFont(captionFont);
    painter.setPen(SystemColors::secondaryLabel());
    painter.drawText(QRectF(content.left(), y, textWidth, caption.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        caption.elidedText(*m_detail, Qt::ElideRight, textWidth));
}

} // namespace pelvane
