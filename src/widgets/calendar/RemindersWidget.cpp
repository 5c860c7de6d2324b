/*
 * Draws reminders on a tile in one of three styles, "count", "next" or "list", or a prompt in
 * their place while access is not granted. refresh reads the service and decides what is visible
 * and which rows exist; place then works out every geometry from the size, edge and style. Service
 * signals lead to refresh, a resize only to place, and a context change to both. Rows are kept in
 * m_cells by reminder id, so a reminder that stays listed keeps its row, and ListMotion moves the
 * rows to the places it is given.
 */
#include "widgets/calendar/RemindersWidget.h"

#include "core/Texts.h"
#include "widgets/calendar/EventStoreAccessPrompt.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/calendar/FittedLines.h"
#include "widgets/calendar/ReminderHeader.h"
#include "widgets/calendar/ReminderRow.h"
#include "widgets/calendar/RemindersSettings.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/MatchByID.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/popout/WidgetPopoutController.h"

#include <algorithm>

namespace pelvane {

RemindersWidget::RemindersWidget(WidgetContext context, QWidget* parent)
    : RemindersWidget(std::move(context), EventStoreService::shared(), parent)
{ }

// The children get this->context() because the parameter has already been moved into the base
// class.
RemindersWidget::RemindersWidget(WidgetContext context, EventStoreService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_card(new WidgetCard(this))
    , m_prompt(new EventStoreAccessPrompt(this->context(), EntityType::reminder, service, this))
    , m_header(new ReminderHeader(this->context(), 0, std::nullopt, this))
    , m_next(new FittedLines(this))
    , m_allDone(new FittedLines(this))
    , m_motion(*this)
    , m_guard(*this, service)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_allDone->setText(Text::localized("All done"));
    followAppearance(m_allDone, [this] { m_allDone->setColor(SystemColors::secondaryLabel()); });
    if (m_service) {
        // lastCompletedChanged is not among them, as nothing on the tile shows the latest
        // completion.
        for (auto signal : {&EventStoreService::reminderAccessChanged, &EventStoreService::remindersChanged,
                 &EventStoreService::reminderListsChanged, &EventStoreService::completedChanged})
            connect(m_service, signal, this, &RemindersWidget::refresh);
    }
    // Called from a constructor, this runs this class's own version, never that of a derived
    // class. It also does the first refresh and placement.
    contextChanged();
}

// True for every state but granted and for a missing service. Code that has seen it return false
// may therefore use m_service unchecked, as refresh does.
bool RemindersWidget::showsPrompt() const
{
    return !m_service || m_service->reminderAccess() != EventStoreAccess::granted;
}

QList<ReminderRow*> RemindersWidget::rows() const
{
    QList<ReminderRow*> rows;
    for (const Cell& cell : m_cells)
        rows.append(cell.row);
    return rows;
}

void RemindersWidget::click()
{
    // Also over the prompt: the popout says why there are no reminders.
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

void RemindersWidget::showEvent(QShowEvent* event)
{
    TappableWidget::showEvent(event);
    if (m_service)
        m_service->activate(EntityType::reminder);
}

// Passes the context on before laying out, since place asks the header and rows for sizes that
// must already fit the new context. The closing place(false) lands any motion refresh has started,
// so a new edge or size does not set rows gliding.
void RemindersWidget::contextChanged()
{
    const WidgetContext& c = context();
    const bool across = isHorizontal(c.edge);
    m_prompt->setContext(c);
    m_header->setContext(c);
    QFont next = across ? c.headlineFont() : c.bodyFont();
    if (!across)
        next.setWeight(QFont::DemiBold);
    m_next->setTextFont(next);
    m_next->setMaximumLines(across ? 2 : 3);
    m_next->setMinimumScale(nextMinimumScale);
    m_next->setAlignment(across ? Qt::AlignLeading : Qt::AlignHCenter);
    m_allDone->setTextFont(c.bodyFont());
    m_allDone->setAlignment(across ? Qt::AlignLeading : Qt::AlignHCenter);
    for (const Cell& cell : std::as_const(m_cells))
        cell.row->setContext(c);
    refresh();
    place(false);
}

ReminderRow* RemindersWidget::makeRow(const ReminderItem& reminder)
{
    auto* row = new ReminderRow(context(), reminder, EventStoreService::completing(m_service),
        EventStoreService::undoingCompletion(m_service), this);
    return row;
}

void RemindersWidget::refresh()
{
    const bool prompt = showsPrompt();
    const QString style = context().style.id;
    m_prompt->setVisible(prompt);
    m_header->setVisible(!prompt);
    QList<ReminderItem> all;
    qsizetype open = 0;
    std::optional<EventStoreCalendar> list;
    // Optional rather than an empty string, so that an open reminder with an empty title is not
    // taken for none.
    std::optional<QString> firstOpen;
    qsizetype done = 0;
    if (!prompt) {
        list = RemindersSettings::selectedList(context(), *m_service);
        all = RemindersSettings::reminders(list, *m_service);
        for (const ReminderItem& reminder : std::as_const(all)) {
            // Completed reminders that the service still lists are passed over for both the count
            // and the "next" title, though the "list" style goes on showing them.
            if (m_service->completed().contains(reminder.id)) {
                ++done;
                continue;
            }
            if (!firstOpen)
                firstOpen = reminder.title;
            ++open;
        }
    }
    m_header->setCount(open);
    m_header->setList(list);

    const bool showsNext = !prompt && style == u"next";
    m_next->setVisible(showsNext);
    m_next->setText(firstOpen.value_or(Text::localized("All done")));
    m_next->setColor(firstOpen ? SystemColors::label() : SystemColors::secondaryLabel());

    const bool showsList = !prompt && style == u"list";
    m_allDone->setVisible(showsList && all.isEmpty());
    QList<ReminderItem> shown;
    // first() must not be asked for more than there is, hence the minimum: 2 reminders give 2 rows
    // even where more would fit.
    if (showsList)
        shown = all.first(
            std::min<qsizetype>(all.size(), isHorizontal(context().edge) ? bottomRows : sideRows));
    const QList<Cell> before = m_cells;
    // Counted before the loop below. The copy holds the same row objects, and setReminder would
    // already have changed their state.
    qsizetype doneBefore = 0;
    for (const Cell& cell : before)
        doneBefore += cell.row->isDone() ? 1 : 0;
    QList<Cell> cells = matchByID(m_cells, shown, [this](const ReminderItem& reminder) {
        return Cell {reminder.id, makeRow(reminder)};
    });
    qsizetype doneAfter = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool isDone = m_service->completed().contains(shown[i].id);
        doneAfter += isDone ? 1 : 0;
        cells[i].row->setReminder(shown[i], isDone);
    }
    // The cells left over belong to reminders no longer shown: the motion fades them out and
    // deletes them.
    const bool moved = !sameIDs(before, cells) || doneBefore != doneAfter;
    m_cells = std::move(cells);
    place(moved);
}

void RemindersWidget::resizeEvent(QResizeEvent*)
{
    place(false);
}

// Sets the geometry of the card, prompt and header directly and leaves the rows to the motion. A
// horizontal edge puts the content to the right of the header, a vertical one below it.
void RemindersWidget::place(bool animated)
{
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    const bool across = isHorizontal(c.edge);
    const QString style = c.style.id;
    m_card->setGeometry(rect());
    m_prompt->setGeometry(rect());
    const QRectF inner = QRectF(rect()).marginsRemoved(style == u"list" ? c.listPadding() : c.padding());
    const QSizeF header = m_header->naturalSize();
    QList<ListMotion::Place> places;

    // The content beside or below the header: its area and the rows' heights.
    QRectF area;
    if (style == u"count") {
        m_header->setGeometry(QRectF(inner.center().x() - header.width() / 2,
            inner.center().y() - header.height() / 2, header.width(), header.height())
                                  .toAlignedRect());
    } else if (across) {
        m_header->setGeometry(
            QRectF(inner.left(), inner.center().y() - header.height() / 2, header.width(), header.height())
                .toAlignedRect());
        const qreal left = inner.left() + header.width() + bottomSpacingShare * h;
        // The width stops at 0 when the header leaves no room, instead of turning negative.
        area = QRectF(left, inner.top(), std::max(0.0, inner.right() - left), inner.height());
    } else {
        const qreal width = inner.width();
        qreal content = 0;
        if (style == u"next") {
            content = m_next->heightFor(width);
        } else {
            // isVisibleTo, not isVisible: the latter is false until the tile itself is on screen,
            // and a layout made before that would leave the label out.
            if (m_allDone->isVisibleTo(this))
                content += m_allDone->heightFor(width);
            for (const Cell& cell : std::as_const(m_cells))
                content += cell.row->heightFor(width);
            const qsizetype lines = m_cells.size() + (m_allDone->isVisibleTo(this) ? 1 : 0);
            // One gap fewer than lines: three rows have two gaps. The maximum keeps an empty list
            // from counting as minus one.
            content += rowSpacingShare * h * qreal(std::max<qsizetype>(lines - 1, 0));
        }
        // Without content there is no gap either, so the header alone ends up centred.
        const qreal spacing = content > 0 ? sideSpacingShare * h : 0;
        // Centres header and content as one block: with the centre at 50, a header of 20, a gap of
        // 6 and content of 40, the block of 66 starts at 17 and the content at 43.
        const qreal top = inner.center().y() - (header.height() + spacing + content) / 2;
        const qreal headerWidth = std::min(width, ReminderHeader::widthShare * h);
        m_header->setGeometry(
            QRectF(inner.center().x() - headerWidth / 2, top, headerWidth, header.height()).toAlignedRect());
        area = QRectF(inner.left(), top + header.height() + spacing, width, content);
    }

    if (style == u"next") {
        m_next->setGeometry(area.toAlignedRect());
    } else if (style == u"list") {
        // Measured again because beside the header the area has the full inner height and its own
        // width. Below the header the area is exactly as high as the rows, so centring changes
        // nothing there.
        qreal total = 0;
        QList<qreal> heights;
        if (m_allDone->isVisibleTo(this))
            total += m_allDone->heightFor(area.width());
        for (const Cell& cell : std::as_const(m_cells)) {
            heights.append(cell.row->heightFor(area.width()));
            total += heights.last();
        }
        const qsizetype lines = m_cells.size() + (m_allDone->isVisibleTo(this) ? 1 : 0);
        total += rowSpacingShare * h * qreal(std::max<qsizetype>(lines - 1, 0));
        qreal top = area.center().y() - total / 2;
        if (m_allDone->isVisibleTo(this)) {
            const qreal line = m_allDone->heightFor(area.width());
            m_allDone->setGeometry(QRectF(area.left(), top, area.width(), line).toAlignedRect());
            top += line + rowSpacingShare * h;
        }
        for (qsizetype i = 0; i < m_cells.size(); ++i) {
            places.append(
                {m_cells[i].row, QRectF(area.left(), top, area.width(), heights[i]).toAlignedRect()});
            top += heights[i] + rowSpacingShare * h;
        }
    }
    // Called for every style, with no places for "count" and "next", so that rows left behind by a
    // change of style reach the motion as well.
    m_motion.setPlaces(places, animated);
}

} // namespace pelvane
