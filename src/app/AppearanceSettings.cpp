/*
 * Builds the controls for the Dock's look and keeps them in step with the model's settings. Each
 * control gets a function that reads its field and one that writes it; writes go through write()
 * into the model's layout. The model's layoutChanged signal then leads to refresh(), which shows
 * the stored values again and sets the ranges and the enabled state that depend on other fields.
 * The list of displays is also rebuilt when the attached screens change.
 */
#include "app/AppearanceSettings.h"

#include "app/EdgePicker.h"
#include "app/SettingsPage.h"
#include "app/SizeSlider.h"
#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/Screens.h"
#include "widgets/kit/FocusRing.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace pelvane {

AppearanceSettings::AppearanceSettings(DockModel& model, SettingsServices services, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_services(services)
    , m_page(new SettingsPage)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    // The controls are made section by section, and the first refresh() comes after the last of
    // them, because it uses nearly all of their pointers without checking for null.
    SettingsSection* position = m_page->addSection(Text::localized("Position"));
    m_edgePicker = new EdgePicker({[this] { return m_model.layout().settings.edge; },
        [this](DockEdge edge) { write([&](DockSettings& settings) { settings.edge = edge; }); }});
    position->addRow(m_edgePicker);
    m_displayPicker = new QComboBox;
    m_displayPicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Marked as the other controls of the page are when they have the keyboard.
    FocusRing::surround(m_displayPicker, FocusRing::popUpListRadius);
    position->addLabeledRow(Text::localized("Display"), m_displayPicker);
    rebuildDisplays();
    // Only the user's choice writes: a rebuilt or redrawn list changes nothing stored.
    connect(m_displayPicker, &QComboBox::activated, this, [this](int index) {
        const QVariant data = m_displayPicker->itemData(index);
        // "Primary display" carries no data, so choosing it clears displayID; choosing an entry
        // with data 7 stores 7.
        const std::optional<quint32> id
            = data.isValid() ? std::optional(data.value<quint32>()) : std::nullopt;
        write([&](DockSettings& settings) { settings.displayID = id; });
    });
    connect(&m_services.screens, &Screens::changed, this, &AppearanceSettings::rebuildDisplays);
    m_autoHide = settingSwitch(&DockSettings::autoHide);
    position->addLabeledRow(Text::localized("Automatically hide and show the Dock"), m_autoHide);
    m_desktopWidget = settingSwitch(&DockSettings::isDesktopWidget);
    position->addLabeledRow(Text::localized("Use as desktop widget"), m_desktopWidget);
    position->footer()->setText(Text::localized(
        "As a desktop widget the Dock stays behind your windows, like widgets on the desktop. Over "
        "fullscreen apps the Dock hides and comes back when you rest the pointer on its edge."));

    SettingsSection* size = m_page->addSection(Text::localized("Size"));
    m_iconSize = sizeSlider(&DockSettings::iconSize);
    size->addLabeledRow(Text::localized("Icon size"), m_iconSize);
    m_minimumSize = sizeSlider(&DockSettings::minimumIconSize);
    m_minimumSizeRow = size->addLabeledRow(Text::localized("Smallest icon size"), m_minimumSize);
    m_minimumSizeRow->setToolTip(Text::localized(
        "When the Dock doesn’t fit, icons shrink down to this size; beyond that it scrolls."));
    m_magnifies = settingSwitch(&DockSettings::magnifies);
    size->addLabeledRow(Text::localized("Magnification"), m_magnifies);
    m_magnifiedSize = sizeSlider(&DockSettings::magnifiedSize);
    // The row is kept, not just the slider, so that refresh() can grey the label along with it.
    m_magnifiedSizeRow = size->addLabeledRow(Text::localized("Magnified size"), m_magnifiedSize);

    SettingsSection* look = m_page->addSection(Text::localized("Look"));
    m_runningApps = settingSwitch(&DockSettings::showsRunningApps);
    look->addLabeledRow(Text::localized("Show running apps that aren’t in the Dock"), m_runningApps);
    m_trash = settingSwitch(&DockSettings::showsTrash);
    look->addLabeledRow(Text::localized("Show Trash"), m_trash);

    // Gives the controls their first values and ranges; from here on each layoutChanged repeats
    // it.
    refresh();
    connect(&m_model, &DockModel::layoutChanged, this, &AppearanceSettings::refresh);
}

QSize AppearanceSettings::sizeHint() const
{
    return m_page->sizeHint();
}

// The single way from a control to the stored settings. The callers' lambdas capture their locals
// by reference, so the change has to run before this returns and must not be kept for later.
void AppearanceSettings::write(const std::function<void(DockSettings&)>& change)
{
    m_model.editLayout([&](DockLayout& layout) { change(layout.settings); });
}

// The field is a pointer to member, such as &DockSettings::autoHide, so one function serves every
// on/off setting. It is captured by value because the switch uses it long after this call.
SettingsSwitch* AppearanceSettings::settingSwitch(bool DockSettings::*field)
{
    auto* toggle = new SettingsSwitch({[this, field] { return m_model.layout().settings.*field; },
        [this, field](bool on) { write([&](DockSettings& settings) { settings.*field = on; }); }});
    // Being in this list is what makes refresh() update the switch.
    m_switches << toggle;
    return toggle;
}

// Works like settingSwitch, but the slider joins no list: each one has its own range, so a new
// slider needs its own line in refresh().
SizeSlider* AppearanceSettings::sizeSlider(double DockSettings::*field)
{
    return new SizeSlider({[this, field] { return m_model.layout().settings.*field; },
        [this, field](double size) { write([&](DockSettings& settings) { settings.*field = size; }); }});
}

void AppearanceSettings::rebuildDisplays()
{
    // Clearing and filling move the current entry several times; the blocker keeps these steps
    // from being signalled. The one in showDisplay() nests within it, and each restores the state
    // it found.
    const QSignalBlocker blocker(m_displayPicker);
    m_displayPicker->clear();
    // Must stay first and without data: showDisplay() selects index 0 when no display is stored.
    m_displayPicker->addItem(Text::localized("Primary display"));
    for (const ScreenInfo& screen : m_services.screens.screens()) {
        // A screen without a number cannot be chosen: nothing could be stored for it.
        if (screen.displayID)
            m_displayPicker->addItem(screen.name, QVariant::fromValue(*screen.displayID));
    }
    showDisplay();
}

void AppearanceSettings::showDisplay()
{
    const std::optional<quint32>& stored = m_model.layout().settings.displayID;
    const QSignalBlocker blocker(m_displayPicker);
    // A stored display that is not attached matches no entry and stays stored.
    int index = stored ? -1 : 0;
    if (stored) {
        const QList<ScreenInfo> screens = m_services.screens.screens();
        // isDisplay decides whether a screen is the stored one, so the entry is then looked up by
        // the screen's own number, the one rebuildDisplays() put in the list, and not by the
        // stored number.
        const auto found = std::find_if(screens.cbegin(), screens.cend(),
            [&](const ScreenInfo& screen) { return screen.displayID && screen.isDisplay(*stored); });
        if (found != screens.cend())
            index = m_displayPicker->findData(QVariant::fromValue(*found->displayID));
    }
    // An index of -1 leaves the box with nothing selected. With entries for primary, 3 and 5, a
    // stored 5 that matches the last screen gives index 2.
    m_displayPicker->setCurrentIndex(index);
}

// Runs after any layout change, including those made elsewhere, so it only shows values and writes
// none itself.
void AppearanceSettings::refresh()
{
    const DockSettings& settings = m_model.layout().settings;
    m_edgePicker->refresh();
    showDisplay();
    for (SettingsSwitch* toggle : m_switches)
        toggle->refresh();
    // A desktop widget cannot hide automatically, so the switch is greyed; its stored value is
    // left alone.
    m_autoHide->setEnabled(!settings.isDesktopWidget);
    m_iconSize->refresh(smallestIconSize, largestIconSize);
    // The smallest size may not exceed the icon size: with icons at 48 the range is 16 to 48. The
    // max keeps the range from turning round if a stored icon size is below 16.
    m_minimumSize->refresh(smallestMinimumSize, std::max(settings.iconSize, smallestMinimumSize));
    // Magnified icons start at the normal size, so icons at 48 give a range of 48 to 128.
    m_magnifiedSize->refresh(settings.iconSize, largestMagnifiedSize);
    m_magnifiedSizeRow->setEnabled(settings.magnifies);
}

} // namespace pelvane
