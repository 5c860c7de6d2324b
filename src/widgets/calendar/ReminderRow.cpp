/*
 * Places a check button, a title and an undo text by hand, and implements the small clickable text
 * used for the undo. setContext() sets fonts and line limits and ends in setReminder(), which
 * applies the state and ends in place(); a resize runs place() too, so all geometry comes from
 * there. The buttons just run the callbacks: the row looks different once setReminder() is called
 * with the new done flag. heightFor() tells the owner how much height a wrapping title needs.
 */
#include "widgets/calendar/ReminderRow.h"

#include "core/Texts.h"
#include "widgets/calendar/FittedLines.h"
#include "widgets/calendar/ReminderCheckButton.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/SystemColors.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace pelvane {

// `undo` is copied into two callbacks, the check button's and the undo text's, so it cannot be
// moved into either. The children have to exist before the body runs, since setReminder() and
// setContext() use all three.
ReminderRow::ReminderRow(WidgetContext context, ReminderItem reminder,
    std::function<void(const ReminderItem&)> complete, std::function<void(const QString&)> undo,
    QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_reminder(std::move(reminder))
    , m_check(new ReminderCheckButton(
          checkShare * m_context.referenceHeight(),
          [this, complete, undo] {
              if (m_done)
                  undo(m_reminder.id);
              else
                  complete(m_reminder);
          },
          this))
    , m_title(new FittedLines(this))
    , m_undo(new ReminderUndoButton([this, undo] { undo(m_reminder.id); }, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_undo->hide();
    setReminder(m_reminder, false);
    setContext(m_context);
    // The title's colour is given, not drawn from the appearance: it is given again at a switch.
    onAppearanceChange(
        this, [this] { m_title->setColor(m_done ? SystemColors::secondaryLabel() : SystemColors::label()); });
}

QWidget* ReminderRow::undoButton() const
{
    return m_undo;
}

void ReminderRow::setContext(WidgetContext context)
{
    m_context = std::move(context);
    const bool across = isHorizontal(m_context.edge);
    m_check->setPixelSize(checkShare * m_context.referenceHeight());
    m_title->setTextFont(across ? m_context.bodyFont() : m_context.captionFont());
    // On a bottom Dock the title has a single line that may shrink to 0.7 of its font; on a side
    // Dock it keeps its full size and may take a second line.
    m_title->setMaximumLines(across ? 1 : 2);
    m_title->setMinimumScale(across ? minimumScale : 1);
    QFont undoFont = m_context.captionFont();
    undoFont.setWeight(QFont::DemiBold);
    // Set before setReminder() below, because place() sizes the undo text by its sizeHint(), which
    // measures this font.
    m_undo->setTextFont(undoFont);
    // The edge also decides whether the undo text shows, so the unchanged reminder is applied
    // again, which places the children anew.
    setReminder(m_reminder, m_done);
}

void ReminderRow::setReminder(ReminderItem reminder, bool done)
{
    m_reminder = std::move(reminder);
    m_done = done;
    const QColor tint = ReminderCheckButton::color(m_reminder.color);
    m_check->setTint(tint);
    m_check->setDone(done);
    m_title->setText(m_reminder.title);
    m_title->setStruckThrough(done);
    m_title->setColor(done ? SystemColors::secondaryLabel() : SystemColors::label());
    m_undo->setColor(tint);
    // Has to come before place(), which reserves room for the undo text only while it is shown.
    m_undo->setVisible(done && isHorizontal(m_context.edge));
    place();
}

qreal ReminderRow::heightFor(qreal width) const
{
    const qreal h = m_context.referenceHeight();
    const qreal check = checkShare * h;
    const qreal titleWidth = width - check - spacingShare * h;
    // With a reference height of 100 and a width of 150, the circle takes 19 and the gap 7,
    // leaving 124 for the title. Two title lines of 13 then give a row of 26, while a single one
    // leaves the circle's 19 to decide. The width is kept at 1 or more for rows narrower than the
    // circle.
    return std::ceil(std::max(check, m_title->heightFor(std::max(titleWidth, 1.0))));
}

void ReminderRow::resizeEvent(QResizeEvent*)
{
    place();
}

void ReminderRow::place()
{
    const qreal h = m_context.referenceHeight();
    const qreal check = checkShare * h;
    const qreal spacing = spacingShare * h;
    const bool across = isHorizontal(m_context.edge);
    // On a side Dock the circle sits by the first line of a title that may wrap.
    const qreal firstLine = QFontMetricsF(m_title->textFont()).lineSpacing();
    // On a side Dock a first line of 25 puts a circle of 19 at 3; a line of 13 would give -3,
    // which becomes 0 so that the circle is not cut at the top.
    const qreal checkTop
        = across ? (height() - check) / 2 : std::max(0.0, (std::min<qreal>(firstLine, height()) - check) / 2);
    m_check->setGeometry(QRectF(0, checkTop, check, check).toAlignedRect());
    qreal titleRight = width();
    // isVisibleTo() ignores whether the row itself is on screen. isVisible() would be false while
    // the row is still hidden, as it is during construction, and the title would take the undo
    // text's room.
    if (m_undo->isVisibleTo(this)) {
        const QSize undo = m_undo->sizeHint();
        m_undo->setGeometry(
            QRectF(width() - undo.width(), (height() - undo.height()) / 2.0, undo.width(), undo.height())
                .toAlignedRect());
        // In a row 200 wide with an undo text of 30 and a gap of 7, the title ends at 163.
        titleRight = width() - undo.width() - spacing;
    }
    const qreal left = check + spacing;
    // FittedLines centres its lines vertically, so on a side Dock the title gets just the height
    // it needs, up to the row's. Given the full height, a short title would drop away from the
    // circle at the top.
    const qreal titleHeight = across ? height() : m_title->heightFor(std::max(titleRight - left, 1.0));
    m_title->setGeometry(QRectF(left, across ? 0 : 0, std::max(0.0, titleRight - left),
        across ? height() : std::min<qreal>(titleHeight, height()))
                             .toAlignedRect());
}

ReminderUndoButton::ReminderUndoButton(std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_action(std::move(action))
    , m_color(SystemColors::brand())
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::ArrowCursor);
}

void ReminderUndoButton::setTextFont(const QFont& font)
{
    m_font = font;
    updateGeometry();
    update();
}

void ReminderUndoButton::setColor(QColor color)
{
    m_color = std::move(color);
    update();
}

QSize ReminderUndoButton::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    // toSize() rounds to the nearest whole number, which could take off part of a pixel; the 2
    // added outweigh that: 27.3 becomes 29.
    return QSizeF(metrics.horizontalAdvance(Text::localized("Undo")) + 2, metrics.height()).toSize();
}

void ReminderUndoButton::click()
{
    // Calling an empty std::function would throw, so a button without an action does nothing.
    if (m_action)
        m_action();
}

void ReminderUndoButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, Text::localized("Undo"));
}

void ReminderUndoButton::mousePressEvent(QMouseEvent* event)
{
    // Accepting the left press brings the matching release here. Presses of other buttons are
    // ignored and so travel on to the parent widget.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ReminderUndoButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the text cancels the click, so a press can still be taken back by dragging
    // away.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    click();
}

} // namespace pelvane
