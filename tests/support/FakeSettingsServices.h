#pragma once

#include "app/AppLanguage.h"
#include "app/SettingsServices.h"
#include "platform/ForegroundDialogs.h"
#include "support/FakeLoginItem.h"
#include "support/FakeProcessLauncher.h"
#include "support/FakeScreens.h"
#include "support/FakeUserDefaults.h"
#include "support/FakeWindowCapture.h"
#include "support/FakeWindowFrames.h"

#include <memory>

namespace pelvane::testing {

// The settings tabs' services played by doubles: the language over its own defaults (running in
// English on an English system), the login item, the two permissions, the screens and the alerts
// (through the dialogs and foreground a test gives).
struct FakeSettingsServices {
    FakeUserDefaults defaults;
    FakeProcessLauncher launcher;
    int quits = 0;
    QStringList systemLanguages {QStringLiteral("en-US")};
    std::unique_ptr<AppLanguage> language;
    FakeLoginItem loginItem;
    FakeWindowFrames windowFrames;
    FakeWindowCapture windowCapture;
    FakeScreens screens;
    ForegroundDialogs dialogs;

    FakeSettingsServices(Dialogs& panels, Foreground& foreground)
        : dialogs(panels, foreground)
    {
        makeLanguage();
    }

    // Starts the language afresh over what is stored now, as a new run would.
    void makeLanguage()
    {
        language.reset();
        language = std::make_unique<AppLanguage>(
            AppLanguage::Services {defaults, launcher, systemLanguages, [this] { ++quits; }});
    }

    SettingsServices services()
    {
        return {*language, loginItem, windowFrames, windowCapture, screens, dialogs};
    }
};

} // namespace pelvane::testing
