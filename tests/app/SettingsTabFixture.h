#pragma once

#include "model/DockModelFixture.h"
#include "support/FakeSettingsServices.h"

#include <QFile>

namespace pelvane::testing {

// A model over a layout file with the settings tabs' services played by doubles.
class SettingsTabTest : public DockModelTest {
protected:
    FakeSettingsServices fakes {dialogs, foreground};

    std::unique_ptr<DockModel> modelWith(
        DockSettings settings, QStringList profileNames = {QStringLiteral("Default")})
    {
        QList<DockProfile> profiles;
        for (const QString& name : profileNames)
            profiles << DockProfile {QUuid::createUuid(), name, {}, std::nullopt};
        writeLayout(DockLayout(settings, profiles, std::nullopt));
        return makeModel();
    }

    // Removes the layout file, so that the next save shows.
    void forgetLayoutFile() { QFile::remove(layoutPath()); }
    bool layoutFileExists() const { return QFile::exists(layoutPath()); }
};

} // namespace pelvane::testing
