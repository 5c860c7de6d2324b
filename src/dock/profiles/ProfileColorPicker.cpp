/*
 * A tool button that shows a profile's colour as its icon and opens a menu of swatches on a click.
 * Choosing an entry only calls the handler; the icon follows when setProfile brings the changed
 * profile back, so it does not show a colour the owner has not passed on.
 */
#include "dock/profiles/ProfileColorPicker.h"

#include "core/RawNames.h"
#include "core/Texts.h"
#include "dock/profiles/ProfileColorLook.h"

#include <QMenu>

namespace pelvane {

ProfileColorPicker::ProfileColorPicker(DockProfile profile, SetColor setColor, QWidget* parent)
    : QToolButton(parent)
    , m_profile(std::move(profile))
    , m_setColor(std::move(setColor))
    , m_menu(new QMenu(this))
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(swatchDiameter, swatchDiameter));
    setToolTip(Text::localized("Color"));

    m_menu->addAction(
        emptySwatch(swatchDiameter), Text::localized("No Color"), this, [this] { choose(std::nullopt); });
    m_menu->addSeparator();
    // The entries come from the enumeration itself, so a new colour joins the menu without a
    // change here.
    for (const ProfileColor color : allCases<ProfileColor>())
        m_menu->addAction(
            swatch(color, swatchDiameter), title(color), this, [this, color] { choose(color); });

    // The menu opens from the button without the drop-down arrow a tool button menu would draw.
    connect(this, &QToolButton::clicked, this, [this] { m_menu->popup(mapToGlobal(rect().bottomLeft())); });
    updateLabel();
}

void ProfileColorPicker::setProfile(DockProfile profile)
{
    m_profile = std::move(profile);
    updateLabel();
}

void ProfileColorPicker::choose(std::optional<ProfileColor> color)
{
    // The id is read at the moment of choice, so after setProfile the same menu entries act on the
    // new profile. Without a handler a choice does nothing.
    if (m_setColor)
        m_setColor(color, m_profile.id);
}

void ProfileColorPicker::updateLabel()
{
    setIcon(m_profile.color ? swatch(*m_profile.color, swatchDiameter) : emptySwatch(swatchDiameter));
}

} // namespace pelvane
