#pragma once

namespace pelvane {

class AppLanguage;
class ForegroundDialogs;
class LoginItem;
class Screens;
class WelcomeWindow;
class WindowCapture;
class WindowFrames;

// What the settings tabs use besides the model, handed from the application's services (or a
// test's doubles). Everything must outlive the settings window.
struct SettingsServices {
    AppLanguage& language;
    LoginItem& loginItem;
    // Whether other applications' windows can be handled (the trust the window guard and minimizing
    // on a click need), with news when that changes.
    WindowFrames& windowFrames;
    // Whether window pictures may be taken.
    WindowCapture& windowCapture;
    Screens& screens;
    // The confirmations the tabs ask, with the application in front.
    ForegroundDialogs& dialogs;
    // The welcome window the Help tab shows again; none leaves its button inert.
    WelcomeWindow* welcome = nullptr;
};

} // namespace pelvane
