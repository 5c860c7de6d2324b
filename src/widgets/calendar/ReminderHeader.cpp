/*
 * Lays out a disc with a bullet symbol, a number beside it and a title below, using shares of the
 * context's reference height for the disc and the gaps. The setters update the labels and then run
 * place(), which computes the geometry of both labels and of m_glyph. paintEvent() draws just the
 * disc and its symbol at m_glyph, as the labels are child widgets. naturalSize() repeats the
 * vertical sums of place(), so the two have to change together.
 */
#include "widgets/calendar/ReminderHeader.h"

#include "core/Texts.h"
#include "widgets/calendar/ReminderCheckButton.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace pelvane {

ReminderHeader::ReminderHeader(
    WidgetContext context, qint64 count, std::optional<EventStoreCalendar> list, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_count(count)
    , m_list(std::move(list))
    , m_countLabel(new ElidedLabel(QString::number(count), this))
    , m_title(new ElidedLabel({}, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_countLabel->setMinimumScale(minimumScale);
    m_title->setMinimumScale(minimumScale);
    m_title->setColor(&SystemColors::secondaryLabel);
    // The setters fill in the title's text, the fonts and the alignment. They take their argument
    // by value, so each member is copied before it is assigned back to itself.
    setList(m_list);
    setContext(m_context);
}

void ReminderHeader::setContext(WidgetContext context)
{
    m_context = std::move(context);
    const bool across = isHorizontal(m_context.edge);
    const Qt::Alignment alignment = (across ? Qt::AlignLeading : Qt::AlignHCenter) | Qt::AlignVCenter;
    m_countLabel->setFont(m_context.titleFont());
    m_title->setFont(m_context.captionFont());
    m_title->setAlignment(alignment);
    place();
}

void ReminderHeader::setCount(qint64 count)
{
    // An unchanged count returns before m_rolls grows, so setting the same number again starts no
    // roll.
    if (m_count == count)
        return;
    m_count = count;
    m_rolls += 1;
    m_countLabel->setNumericText(QString::number(count), m_rolls);
    place();
}

void ReminderHeader::setList(std::optional<EventStoreCalendar> list)
{
    m_list = std::move(list);
    m_title->setText(m_list ? m_list->title : Text::localized("Reminders"));
    place();
    update();
}

QColor ReminderHeader::glyphColor() const
{
    // A list without a colour of its own gets the palette's highlight; blue is for having no list
    // at all.
    return m_list ? ReminderCheckButton::color(m_list->color) : SystemColors::blue();
}

QSizeF ReminderHeader::naturalSize() const
{
    const qreal h = m_context.referenceHeight();
    const QFontMetricsF count(m_context.titleFont());
    const QFontMetricsF caption(m_context.captionFont());
    const qreal glyph = glyphShare * h;
    const qreal first = glyph + rowSpacingShare * h + count.horizontalAdvance(QString::number(m_count));
    const qreal width = std::max(first, caption.horizontalAdvance(m_title->text()));
    const qreal height = std::max(glyph, count.height()) + lineSpacingShare * h + caption.height();
    // With a reference height of 100, the disc takes 32 and the gap 8, so a number 20 wide makes a
    // first row of 60. A title 150 wide then decides the width, which is capped at 120.
    return {std::min(width, widthShare * h), height};
}

void ReminderHeader::resizeEvent(QResizeEvent*)
{
    place();
}

void ReminderHeader::place()
{
    const qreal h = m_context.referenceHeight();
    const bool across = isHorizontal(m_context.edge);
    const QFontMetricsF count(m_context.titleFont());
    const qreal glyph = glyphShare * h;
    const qreal firstHeight = std::max(glyph, count.height());
    const qreal captionHeight = QFontMetricsF(m_context.captionFont()).height();
    const qreal blockHeight = firstHeight + lineSpacingShare * h + captionHeight;
    // A block taller than the header starts at the upper edge, so the disc and number stay in
    // sight and the title is what runs out below.
    const qreal top = std::max(0.0, (height() - blockHeight) / 2);
    // The number gets a pixel more than it measures, but no more than the disc and gap leave: at a
    // reference height of 100 and a width of 50, that is 10. The inner maximum keeps a very narrow
    // header from giving a negative width.
    const qreal countWidth = std::min(count.horizontalAdvance(QString::number(m_count)) + 1,
        std::max(0.0, width() - glyph - rowSpacingShare * h));
    const qreal firstWidth = glyph + rowSpacingShare * h + countWidth;
    // When centred, the disc and number move as one block; the title spans the full width and is
    // centred by its own alignment.
    const qreal left = across ? 0 : std::max(0.0, (width() - firstWidth) / 2);
    m_glyph = QRectF(left, top + (firstHeight - glyph) / 2, glyph, glyph);
    // toAlignedRect() grows the rectangle outwards to whole pixels, so a fractional size does not
    // cut the label.
    m_countLabel->setGeometry(
        QRectF(left + glyph + rowSpacingShare * h, top, countWidth, firstHeight).toAlignedRect());
    m_title->setGeometry(
        QRectF(0, top + firstHeight + lineSpacingShare * h, width(), captionHeight).toAlignedRect());
    update();
}

void ReminderHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glyphColor());
    painter.drawEllipse(m_glyph);
    Symbols::draw(painter, m_glyph, u"list.bullet", QColor(Qt::white), bulletShare * m_glyph.height());
}

} // namespace pelvane
