/*
 * Builds the popout's widgets once, in the constructor; refresh() then reads the context into a
 * HydrationState and derives the texts, the bars and the enabled buttons from it. The buttons
 * leave the widgets alone: they go through store(), which applies a count function to the item as
 * the model holds it now, and the new figures appear when contextChanged() calls refresh(). The
 * goal menu writes its key through a WidgetSettingWriter instead. Without a model the page shows
 * the context's own settings and the count buttons do nothing.
 */
#include "widgets/hydration/HydrationPopout.h"

#include "core/Texts.h"
#include "core/hydration/Hydration.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/RoundIconButton.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelvane {

// The buttons hand store() lambdas without captures, since it takes a plain function pointer; the
// new count has to come from the state passed in. m_footer is not in this list because the body
// builds it from m_goal and m_reset. refresh() comes last, when the widgets it fills exist.
HydrationPopout::HydrationPopout(WidgetContext context, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_count(new ElidedLabel)
    , m_phrase(new ElidedLabel)
    , m_status(new ElidedLabel)
    , m_undo(new RoundIconButton(QStringLiteral("arrow.uturn.backward"), SystemColors::secondaryLabel(),
          buttonDiameter, [this] { store([](const HydrationState& s) { return s.undone(); }); }))
    , m_add(new RoundIconButton(QStringLiteral("plus"), water, buttonDiameter,
          [this] { store([](const HydrationState& s) { return s.added(); }); }))
    , m_chart(new PopoutBarChart({}, water, std::nullopt, chartHeight))
    , m_goal(new QToolButton)
    , m_reset(new PopoutButton(Text::localized("Reset Today"), std::nullopt, false,
          [this] { store([](const HydrationState&) { return qint64(0); }); }))
{
    m_count->setFont(SystemFont::monospacedDigits(SystemFont::ofSize(countSize, QFont::DemiBold)));
    m_phrase->setFont(PopoutStyle::body());
    // Passes the function, not its present colour. The undo button's tint is a colour value
    // instead, which is why contextChanged() sets it again.
    m_phrase->setColor(&SystemColors::secondaryLabel);
    m_phrase->setMinimumScale(phraseMinimumScale);
    m_status->setFont(PopoutStyle::caption());
    m_status->setColor(&SystemColors::secondaryLabel);
    m_undo->setToolTip(Text::localized("Undo Last Glass"));
    m_add->setToolTip(Text::localized("Add a Glass"));
    // Drawn symbols without a title: a screen reader reads them by what their help says.
    m_undo->setAccessibleName(m_undo->toolTip());
    m_add->setAccessibleName(m_add->toolTip());

    auto* firstLine = new QHBoxLayout;
    firstLine->setSpacing(rowSpacing);
    firstLine->addWidget(m_count, 0, Qt::AlignBaseline);
    firstLine->addWidget(m_phrase, 1, Qt::AlignBaseline);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(columnSpacing);
    texts->addLayout(firstLine);
    texts->addWidget(m_status);
    auto* statusRow = new QWidget;
    auto* row = new QHBoxLayout(statusRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(rowSpacing);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    row->addWidget(m_undo, 0, Qt::AlignVCenter);
    row->addWidget(m_add, 0, Qt::AlignVCenter);

    m_goal->setPopupMode(QToolButton::InstantPopup);
    m_goal->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_goal->setAutoRaise(true);
    m_goal->setFont(PopoutStyle::body());
    // In the label colour of the appearance, given in the style sheet: a style sheet keeps the palette
    // of the appearance it was applied in, so it is applied again after a switch.
    const auto style = [goal = m_goal] {
        // The first arg() fills both places marked %1, the second the colour. HexArgb writes the
        // alpha too, so a translucent label colour stays translucent.
        goal->setStyleSheet(
            QStringLiteral("QToolButton { padding-left: %1px; padding-right: %1px; border: none; color: %2; }"
                           "QToolButton::menu-indicator { image: none; width: 0; }")
                .arg(menuPadding)
                .arg(SystemColors::label().name(QColor::HexArgb)));
    };
    style();
    onAppearanceChange(this, style);
    // setMenu() does not take ownership, so the button is made the menu's parent.
    auto* goals = new QMenu(m_goal);
    // The parameter of the same name was moved into the base class, so the context is read back
    // through the method.
    const WidgetSettingWriter writer(this->context());
    for (const qint64 goal : Hydration::goalChoices)
        goals->addAction(Text::localized("%lld Glasses", {QString::number(goal)}),
            writer.writing(QString::number(goal), QStringLiteral("goal")));
    m_goal->setMenu(goals);
    m_footer = new PopoutFooter({m_goal, PopoutFooter::flexibleSpace(), m_reset});

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(PopoutContainer::spacing);
    rows->addWidget(statusRow);
    rows->addWidget(new PopoutSection(Text::localized("Last 7 Days"), m_chart));
    rows->addWidget(m_footer);
    auto* container = new PopoutContainer(PopoutContainer::standardWidth, content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    refresh();
}

QString HydrationPopout::status(const HydrationState& state)
{
    // Tested before isBehind, so a count at or past the goal is never shown as late, and the
    // subtraction below stays at 1 or more: 3 of 8 gives 5.
    if (state.count >= state.goal)
        return Text::localized("Goal reached");
    if (state.isBehind)
        return Text::localized("Time to drink");
    return Text::localized("%lld more to go", {QString::number(state.goal - state.count)});
}

QString HydrationPopout::phrase(const HydrationState& state)
{
    const QLocale locale;
    // The volumes are glasses times glass size: 3 of 8 glasses of 250 pass 750 and 2000 to
    // Hydration::volume(). The limits in HydrationState::make() keep both products far from
    // overflow.
    return Text::localized("of %lld glasses · %@ of %@",
        {QString::number(state.goal), Hydration::volume(state.count * state.glass, state.unit, locale),
            Hydration::volume(state.goal * state.glass, state.unit, locale)});
}

QList<PopoutBarChart::Bar> HydrationPopout::bars(
    const WidgetContext& context, const HydrationState& state, const QDateTime& now)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    Hydration::History history = Hydration::parseHistory(context.setting(QStringLiteral("history")));
    // Today's entry comes from the state, so that today's column agrees with the count shown above
    // it whatever the stored history says. This changes a local copy; nothing is written back.
    history.insert(Hydration::dayKey(now, zone), state.count);
    const QLocale locale;
    QList<PopoutBarChart::Bar> result;
    for (const Hydration::Day& day : Hydration::lastDays(chartDays, history, now, zone))
        result.append(
            PopoutBarChart::Bar {day.day, locale.dayName(day.date.dayOfWeek(), QLocale::ShortFormat),
                double(day.count), QString::number(day.count)});
    return result;
}

QDateTime HydrationPopout::now() const
{
    return context().model ? context().model->clock().now() : QDateTime::currentDateTime();
}

void HydrationPopout::store(qint64 (*count)(const HydrationState&))
{
    const WidgetContext& c = context();
    if (!c.model)
        return;
    // The model may have moved on since this page last had its context.
    const std::optional<DockItem> item = c.model->layout().findItem(c.item.id);
    if (!item)
        return;
    const WidgetContext live = WidgetContext::make(*item, *c.model);
    // The count is worked out from the state just read, not from the figure on the page: if the
    // page shows 3 and the model already holds 4, the add button stores 5.
    HydrationState::store(count(HydrationState::make(live, now())), live);
}

void HydrationPopout::contextChanged()
{
    // Also after a switch between light and dark.
    m_undo->setTint(SystemColors::secondaryLabel());
    refresh();
}

void HydrationPopout::refresh()
{
    // One moment serves both the state and the bars, so that midnight cannot fall between them and
    // put the count under another day.
    const QDateTime at = now();
    const HydrationState state = HydrationState::make(context(), at);
    m_count->setNumericText(QString::number(state.count), double(state.count));
    m_phrase->setText(phrase(state));
    m_status->setText(status(state));
    m_undo->setEnabled(state.count > 0);
    m_reset->setEnabled(state.count > 0);
    m_chart->setBars(bars(context(), state, at));
    m_chart->setGoal(double(state.goal));
    m_goal->setText(Text::localized("Daily Goal: %lld", {QString::number(state.goal)}));
}

} // namespace pelvane
