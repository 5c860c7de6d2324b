#pragma once

#include "app/AppLanguage.h"
#include "app/SettingsServices.h"
#include "core/settings/DockSettings.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace pelvane {

class DockModel;
class SettingsPage;
class SettingsSwitch;

// The General tab: why there is no system Dock to replace, the language, opening at login, keeping
// windows clear, what resting on and clicking an application does, and where badges come from. The Dock
// settings are written straight into the model's layout; the tab itself keeps only what it read of the login
// item, the window manager and the language. Those are read when the tab is made and again whenever the
// application becomes active or the window trust changes; nothing polls.
class GeneralSettings final : public QWidget {
    Q_OBJECT
public:
    GeneralSettings(DockModel& model, SettingsServices services, QWidget* parent = nullptr);

    bool opensAtLogin() const { return m_opensAtLogin; }
    const std::optional<QString>& loginError() const { return m_loginError; }
    bool hasAccessibility() const { return m_hasAccessibility; }
    AppLanguage::Choice language() const { return m_language; }
    bool needsRestart() const { return m_needsRestart; }

    // Reads the permissions and the login item again, in that order; a changed login status is
    // then applied to the login item once.
    void reread();

    // The controls, for tests and accessibility tools.
    QLabel* noSystemDockLabel() const { return m_noSystemDock; }
    QComboBox* languagePicker() const { return m_languagePicker; }
    QWidget* restartRow() const { return m_restartRow; }
    QPushButton* restartButton() const { return m_restartButton; }
    SettingsSwitch* loginSwitch() const { return m_loginSwitch; }
    QLabel* loginErrorLabel() const { return m_loginErrorLabel; }
    SettingsSwitch* keepsWindowsClearSwitch() const { return m_keepsWindowsClear; }
    SettingsSwitch* previewsWindowsSwitch() const { return m_previewsWindows; }
    SettingsSwitch* raisesAllWindowsSwitch() const { return m_raisesAllWindows; }
    SettingsSwitch* clickMinimizesSwitch() const { return m_clickMinimizes; }
    // The value of the "App badges" row and the section's footer.
    QLabel* badgesStateLabel() const { return m_badgesState; }
    QLabel* badgesFooter() const { return m_badgesFooter; }

    QSize sizeHint() const override;

private:
    void buildMode(SettingsPage& page);
    void buildLanguage(SettingsPage& page);
    void buildLogin(SettingsPage& page);
    void buildWindows(SettingsPage& page);
    void buildBadges(SettingsPage& page);
    SettingsSwitch* settingSwitch(bool DockSettings::*field);

    void chooseLanguage(AppLanguage::Choice choice);
    // The login state changed (by the switch, a failure's correction or a re-read): apply it.
    void setOpensAtLoginState(bool opens);
    void setOpensAtLogin(bool opens);
    // Shows the layout's settings and the tab's own state.
    void refresh();

    DockModel& m_model;
    SettingsServices m_services;
    SettingsPage* m_page;

    bool m_opensAtLogin;
    std::optional<QString> m_loginError;
    bool m_hasAccessibility;
    AppLanguage::Choice m_language;
    bool m_needsRestart;
    // True while a failure's correction is applied, which must not correct itself again.

    QLabel* m_noSystemDock = nullptr;
    QComboBox* m_languagePicker = nullptr;
    QWidget* m_restartRow = nullptr;
    QPushButton* m_restartButton = nullptr;
    SettingsSwitch* m_loginSwitch = nullptr;
    QLabel* m_loginErrorLabel = nullptr;
    SettingsSwitch* m_keepsWindowsClear = nullptr;
    SettingsSwitch* m_previewsWindows = nullptr;
    SettingsSwitch* m_raisesAllWindows = nullptr;
    SettingsSwitch* m_clickMinimizes = nullptr;
    QLabel* m_badgesState = nullptr;
    QLabel* m_badgesFooter = nullptr;
    QList<SettingsSwitch*> m_switches;
};

} // namespace pelvane
