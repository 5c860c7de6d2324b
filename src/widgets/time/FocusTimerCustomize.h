#pragma once

#include "widgets/host/CustomizeView.h"
#include "widgets/kit/Binding.h"

namespace pelvane {

class CustomizePickerBase;
class CustomizeToggle;
class PopoutStepper;
struct PomodoroConfig;

// The focus timer's panel on its customize page: "Cycle" (the number of sessions and the three
// lengths) and "Sound" (the chime at the end of a phase). It shows the item's stored settings, and
// every change rewrites them and reaches the running timer.
class FocusTimerCustomize final : public CustomizeView {
    Q_OBJECT
public:
    // A context without a model (a picture) shows the item's settings and changes nothing.
    explicit FocusTimerCustomize(WidgetContext context, QWidget* parent = nullptr);

    PopoutStepper* sessions() const { return m_sessions; }
    CustomizePickerBase* focusPicker() const { return m_focus; }
    CustomizePickerBase* shortBreakPicker() const { return m_shortBreak; }
    CustomizePickerBase* longBreakPicker() const { return m_longBreak; }
    CustomizeToggle* soundToggle() const { return m_sound; }

protected:
    void contextChanged() override;

private:
    // The configuration the item's settings hold now.
    PomodoroConfig stored() const;
    // A binding to one field of the stored configuration; writing it goes through the timer.
    template <typename T> Binding<T> field(T PomodoroConfig::*member);
    void refresh();

    PopoutStepper* m_sessions;
    CustomizePickerBase* m_focus;
    CustomizePickerBase* m_shortBreak;
    CustomizePickerBase* m_longBreak;
    CustomizeToggle* m_sound;
};

} // namespace pelvane
