#pragma once

#include "app/SettingsServices.h"
#include "core/settings/DockSettings.h"

#include <QWidget>

class QComboBox;

namespace pelvane {

class DockModel;
class EdgePicker;
class SettingsPage;
class SettingsSwitch;
class SizeSlider;

// The Appearance tab: the Dock's edge and display, hiding and the desktop-widget mode, the icon
// sizes and magnification, and whether running applications and the Trash show. Every control
// writes one settings field into the model's layout and shows what is stored; the tab keeps
// nothing of its own. There is no "Material" choice on Linux, which has no glass behind windows:
// the stored material stays as it is.
class AppearanceSettings final : public QWidget {
    Q_OBJECT
public:
    // The sizes the sliders span, in points.
    static constexpr double smallestIconSize = 32;
    static constexpr double largestIconSize = 96;
    static constexpr double smallestMinimumSize = 16;
    static constexpr double largestMagnifiedSize = 128;

    AppearanceSettings(DockModel& model, SettingsServices services, QWidget* parent = nullptr);

    EdgePicker* edgePicker() const { return m_edgePicker; }
    QComboBox* displayPicker() const { return m_displayPicker; }
    SettingsSwitch* autoHideSwitch() const { return m_autoHide; }
    SettingsSwitch* desktopWidgetSwitch() const { return m_desktopWidget; }
    SizeSlider* iconSizeSlider() const { return m_iconSize; }
    SizeSlider* minimumSizeSlider() const { return m_minimumSize; }
    SettingsSwitch* magnificationSwitch() const { return m_magnifies; }
    SizeSlider* magnifiedSizeSlider() const { return m_magnifiedSize; }
    SettingsSwitch* runningAppsSwitch() const { return m_runningApps; }
    SettingsSwitch* trashSwitch() const { return m_trash; }

    QSize sizeHint() const override;

private:
    SettingsSwitch* settingSwitch(bool DockSettings::*field);
    SizeSlider* sizeSlider(double DockSettings::*field);
    void write(const std::function<void(DockSettings&)>& change);
    // Lists "Primary display" and the screens now attached.
    void rebuildDisplays();
    void showDisplay();
    void refresh();

    DockModel& m_model;
    SettingsServices m_services;
    SettingsPage* m_page;
    EdgePicker* m_edgePicker = nullptr;
    QComboBox* m_displayPicker = nullptr;
    SettingsSwitch* m_autoHide = nullptr;
    SettingsSwitch* m_desktopWidget = nullptr;
    SizeSlider* m_iconSize = nullptr;
    SizeSlider* m_minimumSize = nullptr;
    QWidget* m_minimumSizeRow = nullptr;
    SettingsSwitch* m_magnifies = nullptr;
    SizeSlider* m_magnifiedSize = nullptr;
    QWidget* m_magnifiedSizeRow = nullptr;
    SettingsSwitch* m_runningApps = nullptr;
    SettingsSwitch* m_trash = nullptr;
    QList<SettingsSwitch*> m_switches;
};

} // namespace pelvane
