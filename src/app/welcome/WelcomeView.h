#pragma once

#include "core/settings/DockMode.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace pelvane {

class DockModel;
class LoginItem;
class ModeCard;
class PermissionRow;
class SettingsSwitch;
class WindowCapture;
class WindowFrames;

// The content of the welcome window: a greeting, the two permissions with their state, the choice
// between running beside the system Dock or in its place, opening at login, and "Get Started".
// The mode is written straight into the model; the permissions are read when the view is made,
// when the window shows again, when the window trust changes and on "Allow…", never on a timer.
class WelcomeView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int viewWidth = 500;

    struct Services {
        LoginItem& loginItem;
        // Whether other applications' windows can be handled, with news when that changes.
        WindowFrames& windowFrames;
        // Whether window pictures may be taken.
        WindowCapture& windowCapture;
    };

    WelcomeView(DockModel& model, Services services, std::function<void()> onDone, QWidget* parent = nullptr);

    bool hasAccessibility() const { return m_hasAccessibility; }
    bool canRecordScreen() const { return m_canRecordScreen; }
    bool opensAtLogin() const { return m_opensAtLogin; }

    // Reads both permissions again and shows them, the change moving on the rows' spring.
    void rereadPermissions();

    PermissionRow* accessibilityRow() const { return m_accessibility; }
    PermissionRow* screenRecordingRow() const { return m_screenRecording; }
    ModeCard* modeCard(DockMode mode) const;
    SettingsSwitch* loginSwitch() const { return m_loginSwitch; }
    QPushButton* getStartedButton() const { return m_getStarted; }

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setOpensAtLogin(bool opens);
    void refreshMode();

    DockModel& m_model;
    Services m_services;
    bool m_hasAccessibility;
    bool m_canRecordScreen;
    bool m_opensAtLogin;
    PermissionRow* m_accessibility;
    PermissionRow* m_screenRecording;
    QList<ModeCard*> m_cards;
    SettingsSwitch* m_loginSwitch;
    QPushButton* m_getStarted;
};

} // namespace pelvane
