#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace pelvane {

class DockModel;
class LoginItem;
class PermissionRow;
class SettingsSwitch;
class WindowFrames;

// The content of the welcome window: a greeting, whether a window manager handles other windows,
// why there is no system Dock to replace, opening at login, where the Dock's menu and settings are,
// and "Get Started". The window manager is looked at when the view is made, when the window shows
// again, when the window trust changes and on "Check Again", never on a timer.
class WelcomeView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int viewWidth = 500;

    struct Services {
        LoginItem& loginItem;
        // Whether other applications' windows can be handled, with news when that changes.
        WindowFrames& windowFrames;
    };

    WelcomeView(DockModel& model, Services services, std::function<void()> onDone, QWidget* parent = nullptr);

    bool hasAccessibility() const { return m_hasAccessibility; }
    bool opensAtLogin() const { return m_opensAtLogin; }

    // Looks at the window manager again and shows it, the change moving on the row's spring.
    void rereadPermissions();

    PermissionRow* accessibilityRow() const { return m_accessibility; }
    SettingsSwitch* loginSwitch() const { return m_loginSwitch; }
    QPushButton* getStartedButton() const { return m_getStarted; }

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setOpensAtLogin(bool opens);

    DockModel& m_model;
    Services m_services;
    bool m_hasAccessibility;
    bool m_opensAtLogin;
    PermissionRow* m_accessibility;
    SettingsSwitch* m_loginSwitch;
    QPushButton* m_getStarted;
};

} // namespace pelvane
