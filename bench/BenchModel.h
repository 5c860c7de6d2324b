#pragma once

#include "app/QtDialogs.h"
#include "core/layout/DockLayout.h"
#include "core/layout/LayoutStore.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "platform/Foreground.h"
#include "platform/Scheduler.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "platform/linux/QtActivationPolicy.h"

#include <QTemporaryDir>
#include <QUrl>

namespace pelvane {

// What a Dock model runs on in a benchmark: a temporary folder for its layout file and the system
// Dock's preferences, the application's own clock, scheduler, dialogs and activation policy, and no
// file manager.
struct BenchServices {
    QTemporaryDir dir;
    SystemClock clock;
    TimerScheduler scheduler;
    PlistPreferencesDomain systemDock {QStringLiteral("com.apple.dock"), dir.path()};
    QtDialogs dialogs;
    QtActivationPolicy policy;
    Foreground foreground {policy};

    QString layoutPath() const { return dir.filePath(QStringLiteral("layout.json")); }

    // The model's services over the layout file (which the model loads, or builds when missing).
    DockModel::Services model()
    {
        return {LayoutStore(QUrl::fromLocalFile(layoutPath())), scheduler, clock, systemDock, dialogs,
            foreground, std::nullopt};
    }

    // Writes `layout` as the layout file.
    void store(const DockLayout& layout) const
    {
        if (!LayoutStore(QUrl::fromLocalFile(layoutPath())).save(layout))
            qFatal("cannot write the layout");
    }
};

// A Dock model over `layout`, stored in a temporary folder.
struct BenchModel {
    BenchServices services;
    DockModel model;

    explicit BenchModel(const DockLayout& layout)
        : model((services.store(layout), services.model()))
    { }
};

} // namespace pelvane
