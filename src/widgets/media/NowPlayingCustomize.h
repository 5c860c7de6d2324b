#pragma once

#include "widgets/host/CustomizeView.h"

namespace pelvane {

class CustomizePickerBase;
class CustomizeToggle;

// The now-playing widget's panel on its customize page, "Player": the "Source" picker (Automatic
// removes the option; only the exact raw names select a player) and the "Hide When No Player Is
// Running" toggle ("1", or removed).
class NowPlayingCustomize final : public CustomizeView {
    Q_OBJECT
public:
    explicit NowPlayingCustomize(WidgetContext context, QWidget* parent = nullptr);

    CustomizePickerBase* sourcePicker() const { return m_source; }
    CustomizeToggle* hideToggle() const { return m_hide; }

protected:
    void contextChanged() override;

private:
    CustomizePickerBase* m_source;
    CustomizeToggle* m_hide;
};

} // namespace pelvane
