/*
 * Builds the hydration options as five pickers in two sections. Each picker reads its value
 * through state() and stores a choice through write(), so the model's item is the one source of
 * truth and the pickers need no copy of their own. A write, like a new context, ends in refresh(),
 * which also renews the titles that depend on other options.
 */
#include "widgets/hydration/HydrationCustomize.h"

#include "core/Texts.h"
#include "core/hydration/Hydration.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/hydration/HydrationState.h"
#include "widgets/kit/CustomizePicker.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/popout/PopoutContainer.h"

#include <QVBoxLayout>

namespace pelvane {

namespace {

// Pairs value i with title i. A title missing from a shorter list becomes an empty string rather
// than an access out of range.
template <typename T, std::size_t N>
QList<std::pair<qint64, QString>> numbered(const std::array<T, N>& values, const QStringList& titles)
{
    QList<std::pair<qint64, QString>> options;
    for (std::size_t i = 0; i < N; ++i)
        options.append({values[i], titles.value(qsizetype(i))});
    return options;
}

// 0 stands for no reminder; 2 gives "Every 2 h".
QString reminderTitle(qint64 hours)
{
    return hours == 0 ? Text::localized("Off") : Text::localized("Every %lld h", {QString::number(hours)});
}

} // namespace

HydrationCustomize::HydrationCustomize(WidgetContext context, QWidget* parent)
    : CustomizeView(std::move(context), parent)
{
    const HydrationState now = state();
    m_glass = new CustomizePicker<qint64>(Text::localized("Glass Size"),
        numbered(Hydration::glassSizes, glassTitles(now)),
        {[this] { return state().glass; },
            [this](qint64 size) {
                // The default size is stored as no value at all, while any other is stored as its
                // number in text.
                write(size == Hydration::defaultGlass ? std::nullopt : std::optional(QString::number(size)),
                    QStringLiteral("glass"));
            }});
    m_unit = new CustomizePicker<VolumeUnit>(Text::localized("Units"),
        {{VolumeUnit::metric, Text::localized("Litres (ml, L)")},
            {VolumeUnit::us, Text::localized("US (fl oz)")}},
        {[this] { return state().unit; },
            [this](VolumeUnit unit) { write(rawName(unit), QStringLiteral("unit")); }});
    m_shows = new CustomizePicker<bool>(Text::localized("Widget Shows"),
        {{false, Text::localized("Glasses")}, {true, Text::localized("Amount")}},
        {[this] { return state().showsAmount; },
            [this](bool amount) {
                // Only "amount" is ever written; showing glasses is the absence of the key.
                write(
                    amount ? std::optional(QStringLiteral("amount")) : std::nullopt, QStringLiteral("show"));
            }});
    m_goal = new CustomizePicker<qint64>(Text::localized("Daily Goal"),
        numbered(Hydration::goalChoices, goalTitles(now)),
        {[this] { return state().goal; },
            [this](qint64 goal) { write(QString::number(goal), QStringLiteral("goal")); }});
    QStringList reminders;
    for (const qint64 hours : Hydration::reminderChoices)
        reminders << reminderTitle(hours);
    m_reminder = new CustomizePicker<qint64>(Text::localized("Reminder"),
        numbered(Hydration::reminderChoices, reminders),
        {[this] { return state().interval; },
            [this](qint64 hours) {
                // "Off" removes the key instead of storing 0.
                write(hours == 0 ? std::nullopt : std::optional(QString::number(hours)),
                    QStringLiteral("remind"));
            }});

    auto* glass = new CustomizeSection(Text::localized("Glass"));
    glass->addRow(m_glass);
    glass->addRow(m_unit);
    glass->addRow(m_shows);
    auto* goal = new CustomizeSection(Text::localized("Goal"));
    goal->addRow(m_goal);
    goal->addRow(m_reminder);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PopoutContainer::spacing);
    // The sections were made without a parent; adding them to this widget's layout gives them one,
    // and with it an owner.
    layout->addWidget(glass);
    layout->addWidget(goal);
}

QStringList HydrationCustomize::glassTitles(const HydrationState& state)
{
    const QLocale locale;
    QStringList titles;
    for (const qint64 size : Hydration::glassSizes)
        titles << Hydration::volume(size, state.unit, locale);
    return titles;
}

// Goals count glasses, so their volume depends on the glass size: 8 glasses of 250 are formatted
// as 2000, in the unit chosen.
QStringList HydrationCustomize::goalTitles(const HydrationState& state)
{
    const QLocale locale;
    QStringList titles;
    for (const qint64 goal : Hydration::goalChoices)
        titles << Text::localized("%lld Glasses (%@)",
            {QString::number(goal), Hydration::volume(goal * state.glass, state.unit, locale)});
    return titles;
}

// Looks the item up in the model's layout first, because right after a write the context may still
// hold the item as it was before. If the item is no longer there, the context's copy serves;
// without a model, so does the system time instead of the model's clock.
HydrationState HydrationCustomize::state() const
{
    const WidgetContext& c = context();
    if (c.model) {
        if (const std::optional<DockItem> item = c.model->layout().findItem(c.item.id))
            return HydrationState::make(WidgetContext::make(*item, *c.model), c.model->clock().now());
        return HydrationState::make(c, c.model->clock().now());
    }
    return HydrationState::make(c, QDateTime::currentDateTime());
}

void HydrationCustomize::write(std::optional<QString> value, const QString& key)
{
    if (DockModel* model = context().model)
        model->setSetting(std::move(value), key, context().item.id);
    // Runs even without a model, when nothing was stored, so the pickers return to the value that
    // really holds.
    refresh();
}

void HydrationCustomize::contextChanged()
{
    refresh();
}

void HydrationCustomize::refresh()
{
    const HydrationState now = state();
    // Glass and goal titles contain volumes and change with the unit, the goals also with the
    // glass size. The other three pickers keep the titles they were built with.
    m_glass->setTitles(glassTitles(now));
    m_goal->setTitles(goalTitles(now));
    for (CustomizePickerBase* picker : {m_glass, m_unit, m_shows, m_goal, m_reminder})
        picker->refresh();
}

} // namespace pelvane
