#pragma once

#include "core/layout/DockProfile.h"
#include "core/layout/ProfileColor.h"

#include <QToolButton>
#include <QUuid>

#include <functional>
#include <optional>

class QMenu;

namespace pelvane {

// The small borderless button beside a profile that shows its colour and opens the menu to change
// it: "No Color", a divider, then the seven colours. Choosing an entry hands the profile's id and
// the chosen colour (none for "No Color") to `setColor`, which recolours that profile in the model
// and saves; the button's own swatch changes when its owner gives it the updated profile.
class ProfileColorPicker final : public QToolButton {
    Q_OBJECT
public:
    using SetColor = std::function<void(std::optional<ProfileColor> color, const QUuid& profileID)>;

    static constexpr qreal swatchDiameter = 12;

    ProfileColorPicker(DockProfile profile, SetColor setColor, QWidget* parent = nullptr);

    const DockProfile& profile() const { return m_profile; }
    void setProfile(DockProfile profile);

    // The colour menu, also for the tests and accessibility tools that walk it.
    QMenu* colorMenu() const { return m_menu; }

private:
    void choose(std::optional<ProfileColor> color);
    void updateLabel();

    DockProfile m_profile;
    SetColor m_setColor;
    QMenu* m_menu;
};

} // namespace pelvane
