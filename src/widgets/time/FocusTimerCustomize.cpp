/*
 * Edits the five fields of a PomodoroConfig in two sections of rows. Each control works through a
 * Binding made by field(): reading takes the value from the item's settings as they are now, and
 * writing changes that one field through the context and then refreshes all the controls. The view
 * keeps no configuration of its own, so the settings remain the single source for what it shows.
 */
#include "widgets/time/FocusTimerCustomize.h"

#include "core/Texts.h"
#include "core/time/PomodoroConfig.h"
#include "model/DockModel.h"
#include "widgets/kit/CustomizePicker.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/PopoutStepper.h"
#include "widgets/kit/PopoutSwitch.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/time/FocusTimerPopout.h"

#include <QVBoxLayout>

namespace pelvane {

namespace {

// Shares the popout's function, so a length is worded the same way in both places.
const auto minuteOptions = FocusTimerPopout::minuteOptions;

} // namespace

// The bindings are made before the constructor's body runs, which works because reading one needs
// only context(), and the base class has that already.
FocusTimerCustomize::FocusTimerCustomize(WidgetContext context, QWidget* parent)
    : CustomizeView(std::move(context), parent)
    , m_sessions(new PopoutStepper(
          field(&PomodoroConfig::sessions), PomodoroConfig::minSessions, PomodoroConfig::maxSessions))
    , m_focus(new CustomizePicker<qint64>(Text::localized("Focus"),
          minuteOptions(PomodoroConfig::focusChoices), field(&PomodoroConfig::focus)))
    , m_shortBreak(new CustomizePicker<qint64>(Text::localized("Short Break"),
          minuteOptions(PomodoroConfig::shortBreakChoices), field(&PomodoroConfig::shortBreak)))
    , m_longBreak(new CustomizePicker<qint64>(Text::localized("Long Break"),
          minuteOptions(PomodoroConfig::longBreakChoices), field(&PomodoroConfig::longBreak)))
    , m_sound(new CustomizeToggle(
          Text::localized("Play Sound When a Phase Ends"), field(&PomodoroConfig::playsSound)))
{
    auto* cycle = new CustomizeSection(Text::localized("Cycle"));
    cycle->addRow(new CustomizeRow(Text::localized("Sessions"), m_sessions));
    cycle->addRow(m_focus);
    cycle->addRow(m_shortBreak);
    cycle->addRow(m_longBreak);
    auto* sound = new CustomizeSection(Text::localized("Sound"));
    sound->addRow(m_sound);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PopoutContainer::spacing);
    layout->addWidget(cycle);
    layout->addWidget(sound);
}

// The model's layout comes first, as it holds the settings that writes change; the item in the
// context serves when there is no model or the layout has no such item.
PomodoroConfig FocusTimerCustomize::stored() const
{
    const WidgetContext& c = context();
    const auto item = c.model ? c.model->layout().findItem(c.item.id) : std::nullopt;
    return PomodoroConfig(item ? item->settings : c.item.settings);
}

// The type follows from the member: &PomodoroConfig::focus gives a Binding<qint64>. As a private
// template used only in this file, it can be defined here instead of in the header.
template <typename T> Binding<T> FocusTimerCustomize::field(T PomodoroConfig::*member)
{
    return {
        [this, member] { return stored().*member; },
        [this, member](T value) {
            if (!context().model)
                return;
            context().updateFocusConfig([member, value](PomodoroConfig& c) { c.*member = value; });
            // Reads the stored result back into every control, not just the one that was changed.
            refresh();
        },
    };
}

void FocusTimerCustomize::contextChanged()
{
    refresh();
}

void FocusTimerCustomize::refresh()
{
    m_sessions->refresh();
    for (CustomizePickerBase* picker : {m_focus, m_shortBreak, m_longBreak})
        picker->refresh();
    m_sound->toggle()->refresh();
}

} // namespace pelvane
