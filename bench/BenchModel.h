#pragma once

#include "app/QtDialogs.h"
#include "core/layout/DockLayout.h"
#include "core/layout/LayoutStore.h"
#include "dock/model/DockModel.h"
#include "platform/Clock.h"
#include "platform/Foreground.h"
#include "platform/Scheduler.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "platform/linux/QtActivationPolicy.h"

#include <QTemporaryDir>
#include <QUrl>

namespace pelvane {

// A Dock model over `layout`, stored in a temporary folder, with the application's own clock,
// scheduler, dialogs and activation policy, and no file manager.
struct BenchModel {
    QTemporaryDir dir;
    SystemClock clock;
    TimerScheduler scheduler;
    PlistPreferencesDomain systemDock {QStringLiteral("com.apple.dock"), dir.path()};
    QtDialogs dialogs;
    QtActivationPolicy policy;
    Foreground foreground {policy};
    DockModel model;

    explicit BenchModel(const DockLayout& layout)
        : model(DockModel::Services {
            store(layout), scheduler, clock, systemDock, dialogs, foreground, std::nullopt})
    { }

private:
    LayoutStore store(const DockLayout& layout) const
    {
        LayoutStore store(QUrl::fromLocalFile(dir.filePath(QStringLiteral("layout.json"))));
        if (!store.save(layout))
            qFatal("cannot write the layout");
        return store;
    }
};

} // namespace pelvane
