/*
 * Builds a popout once in its constructor and then keeps it current through refresh, which runs on
 * five service signals and on a context change. refresh reads the service, matches rows to
 * reminders by id and gives targets to two motions, one for the rows and one for the undo bar.
 * Their progress comes back through followRows and followUndo, which set the heights, so the
 * layout grows and shrinks with the motion. Adding takes its own path: submit sends the text and
 * answered takes the result, with m_adding and m_didFail as the state between them.
 */
#include "widgets/calendar/RemindersPopout.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/calendar/ReminderCheckButton.h"
#include "widgets/calendar/ReminderPopoutRow.h"
#include "widgets/calendar/ReminderRow.h"
#include "widgets/calendar/RemindersSettings.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MatchByID.h"
#include "widgets/kit/PaintedLayer.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/TextFieldDrops.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelvane {

// The add field's rounded box, outlined red while the last add was refused.
class RemindersPopout::AddField final : public QWidget {
public:
    static constexpr qreal radius = 8;
    static constexpr qreal fillOpacity = 0.06;
    static constexpr qreal failOpacity = 0.6;

    // Keeps a reference, not a copy, so each paint reads the popout's current m_didFail. The
    // popout binds it before that member is initialised, which is fine as long as nothing here
    // reads it during construction.
    explicit AddField(const bool& failed)
        : m_failed(failed)
    { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1 px pen is centred on its path, so half a pixel of inset keeps the whole outline
        // inside: in a box 200 wide the left line runs at 0.5 and covers 0 to 1. The fill uses the
        // same box with or without the outline.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(
            m_failed ? QPen(SystemColors::withOpacity(SystemColors::red(), failOpacity), 1) : Qt::NoPen);
        painter.setBrush(SystemColors::withOpacity(SystemColors::primary(), fillOpacity));
        painter.drawRoundedRect(box, radius, radius);
    }

private:
    const bool& m_failed;
};

// The undo bar's capsule.
class RemindersPopout::UndoBar final : public QWidget {
public:
    static constexpr qreal fillOpacity = 0.08;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColors::withOpacity(SystemColors::primary(), fillOpacity));
        // Half the height turns both ends into half circles: a bar 28 high gets a radius of 14.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

RemindersPopout::RemindersPopout(WidgetContext context, QWidget* parent)
    : RemindersPopout(std::move(context), EventStoreService::shared(), parent)
{ }

// Members are initialised in the order the header declares them, whatever the order here.
// m_rowsHost has to stay declared before m_rowMotion, which takes a reference to it.
RemindersPopout::RemindersPopout(WidgetContext context, EventStoreService* service, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_header(new PopoutHeader(QStringLiteral("list.bullet"), SystemColors::blue(), QString(), QString()))
    , m_access(new QWidget)
    , m_accessText(new QLabel(EventStoreService::noServiceExplanation()))
    , m_granted(new QWidget)
    , m_allDone(new ElidedLabel(Text::localized("All done")))
    , m_scroll(new QScrollArea)
    , m_rowsHost(new QWidget)
    , m_addField(new AddField(m_didFail))
    , m_plus(new SymbolView(QStringLiteral("plus.circle.fill"), 15))
    , m_field(new QLineEdit)
    , m_undoSlot(new QWidget)
    , m_undoBar(new UndoBar)
    , m_undoMotion(new SpringValue(contentSpring, 0, this))
    , m_undoSymbol(new SymbolView(QStringLiteral("checkmark.circle.fill"), 13))
    , m_undoText(new ElidedLabel)
    , m_undoButton(new ReminderUndoButton([this] {
        // Asks for the latest completion at the click, not when the button is built. A click on a
        // bar that is already leaving, with nothing left to undo, therefore does nothing.
        if (m_service && m_service->lastCompleted())
            m_service->undoCompletion(m_service->lastCompleted()->id);
    }))
    , m_guard(*this, service)
    , m_rowMotion(*m_rowsHost, contentSpring)
{
    TextFieldDrops::guard(m_field);
    m_accessText->setTextFormat(Qt::PlainText);
    m_accessText->setWordWrap(true);
    m_accessText->setFont(PopoutStyle::body());
    // As tall as its lines at the popout's width: a label's own hint wraps at a width it picks.
    m_accessText->setMinimumHeight(
        m_accessText->heightForWidth(PopoutContainer::standardWidth - 2 * PopoutContainer::padding));
    followAppearance(m_accessText, QPalette::WindowText, &SystemColors::secondaryLabel);
    auto* access = new QVBoxLayout(m_access);
    access->setContentsMargins(0, 0, 0, 0);
    access->setSpacing(PopoutContainer::spacing);
    access->addWidget(m_accessText);

    m_allDone->setFont(PopoutStyle::body());
    m_allDone->setColor(&SystemColors::secondaryLabel);
    // The host has no layout. Its Resize events are what tells eventFilter to place the rows by
    // hand.
    m_rowsHost->installEventFilter(this);
    m_rowsHost->setAttribute(Qt::WA_TranslucentBackground);
    // QScrollArea::setWidget switches the widget's background fill on, so switching it off has to
    // come afterwards.
    m_scroll->setWidget(m_rowsHost);
    // The popout's glass shows through: a scroll area fills its widget unless told otherwise.
    m_rowsHost->setAutoFillBackground(false);
    // Lets the host take the viewport's width, from which placeRows works out the rows. Its height
    // stays with followRows, which fixes it.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    m_field->setFrame(false);
    m_field->setPlaceholderText(Text::localized("Add a reminder"));
    // Qt reads no name from a placeholder.
    m_field->setAccessibleName(m_field->placeholderText());
    m_field->setFont(PopoutStyle::body());
    // The glass shows through. A palette, not a style sheet: the rest of it follows the application's,
    // where a style sheet would keep the colours of the appearance it was applied in.
    QPalette clear = m_field->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(clear);
    connect(m_field, &QLineEdit::returnPressed, this, &RemindersPopout::submit);
    auto* field = new QHBoxLayout(m_addField);
    field->setContentsMargins(8, 6, 8, 6);
    field->setSpacing(8);
    field->addWidget(m_plus);
    field->addWidget(m_field, 1);

    m_undoText->setFont(PopoutStyle::body());
    m_undoText->setElideMode(Qt::ElideMiddle);
    m_undoButton->setTextFont(PopoutStyle::bodyStrong());
    m_undoButton->setColor(SystemColors::brand());
    auto* bar = new QHBoxLayout(m_undoBar);
    bar->setContentsMargins(10, 7, 10, 7);
    bar->setSpacing(8);
    bar->addWidget(m_undoSymbol);
    bar->addWidget(m_undoText, 1);
    bar->addSpacing(6);
    bar->addWidget(m_undoButton);

    // A plain child, in no layout: placeUndoBar moves it partly out of the slot, and a layout
    // would put it back.
    m_undoBar->setParent(m_undoSlot);
    m_undoSlot->installEventFilter(this);
    m_undoSlot->hide();
    auto* granted = new QVBoxLayout(m_granted);
    granted->setContentsMargins(0, 0, 0, 0);
    granted->setSpacing(PopoutContainer::spacing);
    granted->addWidget(m_allDone);
    granted->addWidget(m_scroll);
    granted->addWidget(m_addField);
    granted->addWidget(m_undoSlot);

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(PopoutContainer::spacing);
    rows->addWidget(m_header);
    rows->addWidget(m_access);
    rows->addWidget(m_granted);
    // Decided once, at construction. In this branch m_open stays null; without a service the
    // button is still built, and its click checks the pointer.
    if (m_service && !m_service->canOpenApp(EntityType::reminder)) {
        // Where the button would be, why there is none.
        auto* none = new QLabel(EventStoreService::noApplicationText(EntityType::reminder));
        none->setTextFormat(Qt::PlainText);
        none->setFont(PopoutStyle::body());
        followAppearance(none, QPalette::WindowText, &SystemColors::secondaryLabel);
        rows->addWidget(new PopoutFooter({none}));
    } else {
        m_open = new PopoutButton(
            Text::localized("Open Reminders"), QStringLiteral("arrow.up.forward.app"), true, [this] {
                if (m_service)
                    m_service->openApp(QStringLiteral("com.apple.reminders"));
            });
        rows->addWidget(new PopoutFooter({m_open}));
    }
    auto* container = new PopoutContainer(PopoutContainer::standardWidth, content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);

    connect(&m_rowMotion, &ListMotion::moved, this, &RemindersPopout::followRows);
    connect(m_undoMotion, &SpringValue::valueChanged, this, &RemindersPopout::followUndo);
    if (m_service) {
        // One loop can connect all of them because they share one signature. A signal with other
        // parameters would need its own connect call.
        for (auto signal : {&EventStoreService::reminderAccessChanged, &EventStoreService::remindersChanged,
                 &EventStoreService::reminderListsChanged, &EventStoreService::completedChanged,
                 &EventStoreService::lastCompletedChanged})
            connect(m_service, signal, this, &RemindersPopout::refresh);
    }
    // Comes last: it uses nearly every widget made above, and the first placement gets its heights
    // through the followRows connection.
    refresh();
}

// The current rows from top to bottom. Rows that are fading out have already left m_cells and are
// not among them.
QList<ReminderPopoutRow*> RemindersPopout::rows() const
{
    QList<ReminderPopoutRow*> rows;
    for (const Cell& cell : m_cells)
        rows.append(cell.row);
    return rows;
}

// Defined here because UndoBar is only declared in the header, and turning it into a QWidget
// pointer needs the complete class.
QWidget* RemindersPopout::undoBar() const
{
    return m_undoBar;
}

// Counts the rows that are to stay, not those still fading out: 9 rows show in full, 10 scroll.
// Going from 10 to 9 therefore changes the area's height rule as soon as the motion starts.
bool RemindersPopout::scrolls() const
{
    return m_cells.size() >= scrollingRows;
}

// Prefers the model's clock, so that the due lines follow the time the model goes by; the system
// time stands in when the context has no model.
QDateTime RemindersPopout::now() const
{
    return context().model ? context().model->clock().now() : QDateTime::currentDateTime();
}

void RemindersPopout::showEvent(QShowEvent* event)
{
    PopoutView::showEvent(event);
    if (m_service && m_service->reminderAccess() == EventStoreAccess::granted)
        m_service->activate(EntityType::reminder);
}

void RemindersPopout::hideEvent(QHideEvent* event)
{
    PopoutView::hideEvent(event);
    // Out of sight nothing moves.
    finishMotion();
}

// Only watches: the event goes on to the base class, whose answer is returned. Without the width
// test, every height that followRows sets would come back here and land the motion on its first
// step.
bool RemindersPopout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // A new width lays the rows out again at once; a new height is the motion's own doing.
        if (watched == m_rowsHost
            && static_cast<QResizeEvent*>(event)->oldSize().width() != m_rowsHost->width())
            placeRows(false);
        else if (watched == m_undoSlot)
            placeUndoBar();
    }
    return PopoutView::eventFilter(watched, event);
}

// followUndo is called directly, so the slot's height, the bar's place and its visibility are
// settled even if the spring reports no change.
void RemindersPopout::finishMotion()
{
    m_rowMotion.finish();
    m_undoMotion->finish();
    followUndo();
}

void RemindersPopout::contextChanged()
{
    refresh();
}

// Brings everything shown in line with the service and can run at any time, also without a
// service: the list is then none, the reminders are empty and the header falls back to its general
// title and blue.
void RemindersPopout::refresh()
{
    const bool granted = m_service && m_service->reminderAccess() == EventStoreAccess::granted;
    std::optional<EventStoreCalendar> list;
    QList<ReminderItem> shown;
    qsizetype open = 0;
    if (m_service) {
        // Read with or without access, so the title and tint can still name the list while the
        // count is left out.
        list = RemindersSettings::selectedList(context(), *m_service);
        // Without access what the service still holds is from before: nothing is counted.
        if (granted)
            shown = RemindersSettings::reminders(list, *m_service);
        // A completed reminder keeps its row but is not counted: with 5 reminders, 2 of them in
        // completed(), the header says 3 open above five rows.
        for (const ReminderItem& reminder : std::as_const(shown))
            open += m_service->completed().contains(reminder.id) ? 0 : 1;
    }
    const QColor tint = list ? ReminderCheckButton::color(list->color) : SystemColors::blue();
    m_header->setTint(tint);
    m_header->setTitle(list ? list->title : Text::localized("Reminders"));
    // No count where nothing could be read: the sentence below says why.
    m_header->setSubtitle(
        granted ? std::optional(Text::localized("%lld open", {QString::number(open)})) : std::nullopt);
    // A state that is neither granted nor denied shows neither the sentence nor the rows.
    m_access->setVisible(!m_service || m_service->reminderAccess() == EventStoreAccess::denied);
    m_granted->setVisible(granted);

    // Also true without access, when nothing was read, but the label sits inside m_granted and is
    // hidden along with it.
    m_allDone->setVisible(shown.isEmpty());
    // Copied first, so that the comparison below does not depend on what matchByID does to
    // m_cells.
    const QList<Cell> before = m_cells;
    QList<Cell> cells = matchByID(m_cells, shown, [&](const ReminderItem& reminder) {
        return Cell {reminder.id,
            new ReminderPopoutRow(reminder, EventStoreService::completing(m_service),
                EventStoreService::undoingCompletion(m_service), m_rowsHost)};
    });
    // The rows left over belong to reminders no longer listed: the motion fades them out and deletes
    // them.
    const bool moved = !sameIDs(before, cells);
    m_cells = std::move(cells);
    // Taken once for all rows, so that no two of them judge their due dates against different
    // moments.
    const QDateTime at = now();
    // Cell i has to belong to reminder i, so matchByID's result must keep the order of shown.
    // m_service needs no check inside the loop: there are cells only if reminders were read from
    // it.
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        m_cells[i].row->setReminder(shown[i], m_service->completed().contains(shown[i].id), at);
    // Only shown here. Hiding is left to followRows, because the last rows still need the area
    // while they fade out.
    if (!m_cells.isEmpty())
        m_scroll->show();
    // Set before the rows are placed, since a bar that comes or goes can change the width they
    // get.
    m_scroll->setVerticalScrollBarPolicy(scrolls() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A row's height changes only with its due line: that lands, unless the rows are on their way.
    if (moved)
        placeRows(true);
    else if (!m_rowMotion.isAnimating())
        placeRows(false);

    m_plus->setColor(tint);
    const std::optional<ReminderItem> last = m_service ? m_service->lastCompleted() : std::nullopt;
    // A bar on its way out keeps what it said.
    if (granted && last) {
        m_undoSymbol->setColor(ReminderCheckButton::color(last->color));
        m_undoText->setText(Text::localized("Completed “%@”", {last->title}));
        m_undoSlot->show();
    }
    // The bar needs both access and a completion, so losing access sends it away too. The target
    // is compared first because refresh runs often, and one that changes nothing here must not
    // disturb a motion under way.
    const double target = granted && last ? 1 : 0;
    // Out of sight, or not moved yet, the bar has nowhere to go from.
    if (m_undoMotion->target() != target)
        m_undoMotion->setTarget(
            target, m_undoMotion->value() != target && WindowConcealment::isInSight(*this));
    followUndo();
}

// Stacks the rows from the top with rowSpacing between them and none after the last: three rows 20
// high start at 0, 26 and 52 and give a height of 72. No rows give 0.
void RemindersPopout::placeRows(bool animated)
{
    const int width = m_rowsHost->width();
    QList<ListMotion::Place> places;
    int height = 0;
    for (const Cell& cell : std::as_const(m_cells)) {
        if (!places.isEmpty())
            height += rowSpacing;
        const int rowHeight = std::max(cell.row->sizeHint().height(), cell.row->minimumHeight());
        places.append({cell.row, QRect(0, height, width, rowHeight)});
        height += rowHeight;
    }
    // Starts from the present height, so a motion redirected halfway goes on from what is on
    // screen. Both heights must be set before setPlaces, as followRows reads them whenever the
    // motion reports a move.
    m_fromHeight = m_rowsHost->height();
    m_toHeight = height;
    m_rowMotion.setPlaces(places, animated);
}

// Blends the two heights by the motion's progress: from 72 to 46 at 0.5 gives 59. A spring can run
// past its end, so on the way to 0 the result could turn negative; max stops that.
void RemindersPopout::followRows()
{
    const double progress = m_rowMotion.progress();
    const int height
        = std::max(0, static_cast<int>(std::lround(m_fromHeight + (m_toHeight - m_fromHeight) * progress)));
    m_rowsHost->setFixedHeight(height);
    // From scrollingRows on the area has a fixed height at once and only the host inside it keeps
    // growing or shrinking.
    m_scroll->setFixedHeight(scrolls() ? scrollHeight : height);
    // The last rows gone, the area leaves with them.
    if (m_cells.isEmpty() && !m_rowMotion.isAnimating())
        m_scroll->hide();
}

void RemindersPopout::placeUndoBar()
{
    // It rises from below the slot's bottom edge to its place.
    const int barHeight = m_undoBar->sizeHint().height();
    // Clamped so that a spring running past 1 does not lift the bar above its place. For a bar 32
    // high at 0.75 the top is at 8 in a slot 24 high, so its upper 16 pixels show.
    const double risen = std::clamp(m_undoMotion->value(), 0.0, 1.0);
    m_undoBar->setGeometry(
        0, static_cast<int>(std::lround(barHeight * (1 - risen))), m_undoSlot->width(), barHeight);
}

void RemindersPopout::followUndo()
{
    const double shown = m_undoMotion->value();
    const int barHeight = m_undoBar->sizeHint().height();
    // Limited at the bottom only: at 1.05 a bar 32 high gives a slot of 34, so the overshoot shows
    // in the layout while the bar's place and opacity stop at their ends.
    const int height = std::max(0, static_cast<int>(std::lround(barHeight * shown)));
    // Both are compared because a slot can happen to have the right height without being fixed to
    // it yet.
    if (height != m_undoSlot->height() || m_undoSlot->minimumHeight() != height) {
        m_undoSlot->setFixedHeight(height);
        m_undoSlot->updateGeometry();
    }
    // Needed besides the Resize event: when the rounded height stays the same no such event comes,
    // yet the bar may have to move.
    placeUndoBar();
    // The bar paints its fade itself, as the rows do: the page may be drawn through an effect of
    // its own. At rest it draws straight, with no layer in between.
    PaintedLayer::setOpacity(*m_undoBar, std::clamp(shown, 0.0, 1.0));
    // Its way out ends on 0 exactly.
    if (m_undoMotion->target() == 0 && shown == 0)
        m_undoSlot->hide();
}

void RemindersPopout::submit()
{
    if (m_adding || !m_service)
        return;
    const std::optional<EventStoreCalendar> list = RemindersSettings::selectedList(context(), *m_service);
    const QString sent = m_field->text();
    // Set before the call. If the answer came during the call and this line stood after it, the
    // flag would stay true and block every later add.
    m_adding = true;
    m_service->addReminder(sent, list ? std::optional(list->id) : std::nullopt,
        [popout = QPointer<RemindersPopout>(this), sent](bool saved) {
            if (popout)
                popout->answered(sent, saved);
        });
}

void RemindersPopout::answered(const QString& sent, bool saved)
{
    m_adding = false;
    if (saved) {
        // A success also takes away the mark an earlier refusal left. With "Milk" sent and "Bread"
        // typed meanwhile, "Bread" stays and is no longer outlined.
        m_didFail = false;
        // Text typed while the add was under way is the user's next reminder: it stays.
        if (m_field->text() == sent)
            m_field->clear();
    } else {
        m_didFail = !m_field->text().isEmpty();
    }
    // The box only holds a reference to m_didFail and is not told when it changes, so the repaint
    // has to be asked for.
    m_addField->update();
}

} // namespace pelvane
