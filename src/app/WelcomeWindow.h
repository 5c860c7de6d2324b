#pragma once

#include "model/DockModel.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace pelvane {

class Foreground;
class LoginItem;
class UserDefaults;
class WelcomeView;
class WindowCapture;
class WindowFrames;

// The window that guides the user through the first start: the permissions, the Dock's mode and
// opening at login, closed by "Get Started" (Return), Escape or Ctrl+W. Built by the first show() that has a
// model and kept for the run, so its state carries over to the next showing. While it is open the application
// is in the foreground: each time it comes into sight counts once, and each time it goes counts off once.
class WelcomeWindow : public QObject {
    Q_OBJECT
public:
    // Everything must outlive the window.
    struct Services {
        Foreground& foreground;
        UserDefaults& defaults;
        LoginItem& loginItem;
        WindowFrames& windowFrames;
        WindowCapture& windowCapture;
    };

    explicit WelcomeWindow(Services services, QObject* parent = nullptr);
    ~WelcomeWindow() override;

    // The model the window works on, held weakly.
    DockModel* model() const { return m_model; }
    void setModel(DockModel* model);

    // Without a model does nothing at all. Otherwise marks the welcome as seen (on every call),
    // builds the window the first time, reads the permissions again and brings the window to the
    // front, active.
    virtual void show();

    // None before the first show().
    QWidget* window() const { return m_window.get(); }
    WelcomeView* view() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void forgetWindow();

    Services m_services;
    QPointer<DockModel> m_model;
    std::unique_ptr<QWidget> m_window;
    WelcomeView* m_view = nullptr;
    // True from the foreground's enter() for the window's showing to its leave().
    bool m_counted = false;
};

} // namespace pelvane
