/*
 * Shows the time left until a target read from the item's settings. A new context goes through
 * contextChanged(), which rebuilds the contents if the kind of layout has changed, passes the
 * context on, refreshes the texts and places the parts; a tick of the timeline runs only
 * refresh(). After build() exactly one of m_readout and m_column is set, and the other methods
 * tell the two layouts apart by that.
 */
#include "widgets/time/CountdownWidget.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/kit/GlyphStack.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/VisibleTimeline.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/time/ClockColumn.h"
#include "widgets/time/CountdownEditorWindow.h"
#include "widgets/time/CountdownSettings.h"

namespace pelvane {

CountdownWidget::CountdownWidget(WidgetContext context, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_card(new WidgetCard(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (DockModel* model = this->context().model)
        m_timeline
            = new VisibleTimeline(*this, model->clock(), model->scheduler(), period, [this] { refresh(); });
    else
        m_stillDate = SystemClock().now();
    // The class is final, so this virtual call reaches the override below; it makes the first
    // m_stack and m_symbol.
    contextChanged();
}

QDateTime CountdownWidget::now() const
{
    return m_timeline ? m_timeline->date() : m_stillDate;
}

bool CountdownWidget::isTicking() const
{
    return m_timeline && m_timeline->isRunning();
}

bool CountdownWidget::usesColumn() const
{
    return !isHorizontal(context().edge) && CountdownSettings::target(context());
}

// Read back from the child widgets, so the answer is what the last refresh() wrote, not the time
// left at this moment.
QStringList CountdownWidget::lines() const
{
    if (m_column) {
        const ClockColumn::Lines& lines = m_column->lines();
        QStringList shown {lines.time};
        if (!lines.seconds.isEmpty())
            shown << lines.seconds;
        return shown << lines.date;
    }
    return {m_readout->title(), m_readout->caption().value_or(QString())};
}

// Has to stay the same test as in click(), or the widget would announce a click that does nothing.
bool CountdownWidget::hasClickAction() const
{
    return !CountdownSettings::target(context());
}

void CountdownWidget::click()
{
    if (!CountdownSettings::target(context()))
        CountdownEditorWindow::show(context());
}

void CountdownWidget::contextChanged()
{
    const WidgetContext& c = context();
    // With a target set, moving between a bottom and a side Dock swaps readout and column; on a
    // side Dock, so does setting or clearing the target.
    if (!m_stack || usesColumn() != (m_column != nullptr))
        build();
    m_stack->setContext(c);
    m_symbol->setPixelSize(symbolShare * c.referenceHeight());
    if (m_readout)
        m_readout->setContext(c);
    if (m_column)
        m_column->setContext(c);
    refresh();
    resizeEvent(nullptr);
}

void CountdownWidget::build()
{
    delete m_stack;
    // Both pointers are cleared because only one is set again below, and contextChanged(),
    // refresh() and lines() branch on them.
    m_readout = nullptr;
    m_column = nullptr;
    const WidgetContext& c = context();
    m_symbol = new SymbolView(QStringLiteral("timer"), symbolShare * c.referenceHeight());
    QWidget* content = nullptr;
    if (usesColumn())
        content = m_column = new ClockColumn(c);
    else
        content = m_readout = new WidgetReadout(c, {}, QString(), Qt::AlignHCenter);
    m_stack = new GlyphStack(c, m_symbol, content, m_card);
    m_stack->setSpacingShares(rowSpacingShare, columnSpacingShare);
    // Qt keeps a child hidden when it is added to a parent that is already visible, as happens on
    // a rebuild.
    m_stack->show();
}

void CountdownWidget::refresh()
{
    const WidgetContext& c = context();
    const auto target = CountdownSettings::target(c);
    m_symbol->setColor(target ? std::optional(SystemColors::brand()) : std::nullopt);
    if (m_column && target) {
        // With 2 hours and 5 minutes left the column gets "2h", "5m" and the title; without a rest
        // the middle line is empty, and lines() leaves it out.
        const CountdownSettings::Parts parts = CountdownSettings::remainingParts(now(), *target);
        m_column->setLines({parts.lead, parts.rest.value_or(QString()), CountdownSettings::title(c)});
    } else if (m_readout && target) {
        m_readout->setHeadline(false);
        m_readout->setTitle(CountdownSettings::remainingText(now(), *target));
        m_readout->setCaption(CountdownSettings::title(c));
    } else if (m_readout) {
        // The title is not shown until there is something to count to.
        m_readout->setHeadline(true);
        m_readout->setTitle(Text::localized("Countdown"));
        m_readout->setCaption(Text::localized("Set a date"));
    }
}

// contextChanged() calls this with a null event, so the event must stay unread.
void CountdownWidget::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    if (m_stack)
        m_stack->setGeometry(QRectF(rect()).marginsRemoved(context().padding()).toRect());
}

} // namespace pelvane
