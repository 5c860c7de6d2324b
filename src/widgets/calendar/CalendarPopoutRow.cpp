/*
 * Shows one event as a row that is painted by hand and opens the event when clicked. The moment is
 * fixed at construction, so whether the event is over, whether it runs and how its time reads are
 * judged against the same m_now, and a later moment needs a new row. The size hint and the
 * painting measure the same two fonts and constants, and resizeEvent places the video button in
 * the strip that paintEvent keeps free, so these three have to change together.
 */
#include "widgets/calendar/CalendarPopoutRow.h"

#include "core/Texts.h"
#include "widgets/calendar/CalendarColor.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/calendar/VideoCallButton.h"
#include "widgets/kit/PopoutDismiss.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/TimeFormat.h"
#include "widgets/kit/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace pelvane {

namespace {

const QString captionJoin = QStringLiteral(" · ");

QFont detailFont()
{
    return SystemFont::monospacedDigits(PopoutStyle::caption());
}

QString timeOf(const QDateTime& date)
{
    // The event's date may carry another time zone; it is turned to local time before the clock
    // time is taken.
    return TimeFormat {TimeFormat::hourMinutePattern(), true}.format(date.toLocalTime().time());
}

} // namespace

CalendarPopoutRow::CalendarPopoutRow(CalendarEventItem event, std::optional<QString> calendarName,
    QDateTime now, EventStoreService* service, Workspace* workspace, QWidget* parent)
    : HoverButton([this] { open(); }, parent)
    , m_event(std::move(event))
    , m_calendarName(std::move(calendarName))
    , m_now(std::move(now))
    , m_service(service)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Decided once: m_now does not change, so a row made without the button stays without it. The
    // button looks up the dismiss action when it calls back, not here.
    if (m_event.videoURL && !isEnded()) {
        m_video = new VideoCallButton(
            *m_event.videoURL, VideoCallButton::popoutDiameter, VideoCallButton::Look::popout, workspace,
            [this] { ViewEnvironment::value(this, dismissPopout)(); }, this);
    }
}

bool CalendarPopoutRow::isEnded() const
{
    // The end is exclusive: an event that ends at 10:00 is over at 10:00 exactly.
    return m_event.endDate <= m_now;
}

bool CalendarPopoutRow::isOngoing() const
{
    // All-day events do not count as running, which keeps their time out of red in paintEvent.
    return m_event.startDate <= m_now && !isEnded() && !m_event.isAllDay;
}

QString CalendarPopoutRow::timeText(const CalendarEventItem& event, const QDateTime& now)
{
    // All-day comes first, since such an event would otherwise match the running case below. For
    // an event from 9:00 to 10:00, 9:30 gives "Now" and the end, while 8:59 and 10:00 both give
    // start and end.
    if (event.isAllDay)
        return Text::localized("All day");
    // En dashes between spaces.
    if (event.startDate <= now && now < event.endDate)
        return Text::localized("Now – ") + timeOf(event.endDate);
    return timeOf(event.startDate) + QStringLiteral(" – ") + timeOf(event.endDate);
}

QString CalendarPopoutRow::timeText() const
{
    return timeText(m_event, m_now);
}

QString CalendarPopoutRow::detailText() const
{
    // The result has to begin with timeText() unchanged: paintEvent splits the line at that length
    // to colour the time by itself.
    return m_calendarName ? timeText() + captionJoin + *m_calendarName : timeText();
}

void CalendarPopoutRow::open()
{
    // Without a calendar application the popout stays, its footer saying why nothing opens.
    if (!m_service || !m_service->canOpenApp(EntityType::event))
        return;
    // Closing the popout deletes the row: everything needed is taken first.
    const PopoutDismiss dismiss = ViewEnvironment::value(this, dismissPopout);
    m_service->openCalendar(m_event);
    dismiss();
}

QSize CalendarPopoutRow::sizeHint() const
{
    const qreal text = QFontMetricsF(PopoutStyle::bodyStrong()).height() + textSpacing
        + QFontMetricsF(detailFont()).height();
    // The tallest of bar, text and button decides, rounded up so that nothing is clipped. With a
    // text height of 31.2 and no button, 32 plus twice 3 gives 38; the bar alone makes 36 the
    // least.
    const qreal height = std::max({barHeight, text, m_video ? VideoCallButton::popoutDiameter : 0.0});
    return QSize(200, int(std::ceil(height)) + 2 * verticalPadding);
}

void CalendarPopoutRow::resizeEvent(QResizeEvent*)
{
    if (m_video) {
        const QSize side = m_video->size();
        m_video->move(width() - horizontalPadding - side.width(), (height() - side.height()) / 2);
    }
}

void CalendarPopoutRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so an ended event's highlight, bar and texts are dimmed alike.
    // The video button is a child widget and is not affected.
    painter.setOpacity(isEnded() ? endedOpacity : 1);
    if (isHovered())
        painter.fillPath(RoundedShape::rect(rect(), highlightRadius),
            SystemColors::withOpacity(SystemColors::primary(), hoverOpacity));

    const QRectF content
        = QRectF(rect()).adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const QRectF bar(content.left(), content.center().y() - barHeight / 2, barWidth, barHeight);
    painter.fillPath(RoundedShape::rect(bar, barRadius), calendarColor(m_event.color));

    qreal right = content.right();
    // Keeps the texts clear of the button, which resizeEvent sets against the same right padding.
    if (m_video)
        right -= m_video->width() + minimumSpacer;
    const qreal left = bar.right() + spacing;
    // A row narrower than its fixed parts would give a negative width; the texts then get none.
    const qreal width = std::max<qreal>(0, right - left);
    const QFont titleFont = PopoutStyle::bodyStrong();
    const QFont captionFont = detailFont();
    const QFontMetricsF title(titleFont);
    const QFontMetricsF caption(captionFont);
    const qreal top = content.center().y() - (title.height() + textSpacing + caption.height()) / 2;
    painter.setFont(titleFont);
    painter.setPen(SystemColors::primary());
    painter.drawText(QRectF(left, top, width, title.height()), Qt::AlignLeading | Qt::AlignVCenter,
        title.elidedText(m_event.title, Qt::ElideRight, width));

    // The time, red while the event runs, then the calendar's name; cut short together.
    const QString time = timeText();
    // Cut as one string and divided afterwards, so that there is a single ellipsis at the end of
    // the whole line.
    const QString shown = caption.elidedText(detailText(), Qt::ElideRight, width);
    const QString shownTime = shown.left(time.size());
    const qreal y = top + title.height() + textSpacing;
    painter.setFont(captionFont);
    painter.setPen(isOngoing() ? SystemColors::red() : SystemColors::secondaryLabel());
    painter.drawText(
        QRectF(left, y, width, caption.height()), Qt::AlignLeading | Qt::AlignVCenter, shownTime);
    // When the cut falls within the time, shownTime already holds the whole shortened string and
    // no second part is left to draw.
    if (shown.size() > time.size()) {
        const qreal timeWidth = caption.horizontalAdvance(shownTime);
        painter.setPen(SystemColors::secondaryLabel());
        painter.drawText(QRectF(left + timeWidth, y, std::max<qreal>(0, width - timeWidth), caption.height()),
            Qt::AlignLeading | Qt::AlignVCenter, shown.mid(time.size()));
    }
}

} // namespace pelvane
