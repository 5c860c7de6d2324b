#pragma once

#include "core/dockprefs/NativeDockImporter.h"
#include "core/layout/LayoutStore.h"
#include "model/DockModel.h"
#include "platform/Foreground.h"
#include "support/CapturingLog.h"
#include "support/FakeActivationPolicy.h"
#include "support/FakeDialogs.h"
#include "support/FakePreferencesDomain.h"
#include "support/FakeTrash.h"
#include "support/FakeWindowSystem.h"
#include "support/FakeWorkspace.h"
#include "support/ManualScheduler.h"
#include "support/QtPrinters.h"
#include "support/RecordingSoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane::testing {

// Counts the emissions of one signal without arguments.
class SignalCount {
public:
    template <typename Object, typename Signal> SignalCount(Object* sender, Signal signal)
    {
        QObject::connect(sender, signal, &m_receiver, [this] { ++m_count; });
    }
    int count() const { return m_count; }

private:
    QObject m_receiver;
    int m_count = 0;
};

inline DockItem makeItem(DockItem::Kind kind, QMap<QString, QString> settings = {})
{
    return DockItem {QUuid::createUuid(), std::move(kind), std::move(settings)};
}

inline DockItem appItem(const QString& path)
{
    return makeItem(DockItem::Kind::app(QUrl::fromLocalFile(path).toString()));
}

inline DockItem widgetItem(WidgetKind kind, QMap<QString, QString> settings = {})
{
    return makeItem(DockItem::Kind::widget(kind), std::move(settings));
}

// One pinned tile of the system Dock as its preferences hold it.
inline PlistValue tile(const QString& type, const QString& dataKey = {}, const QString& target = {})
{
    PlistValue::Dictionary data;
    if (!dataKey.isEmpty())
        data.insert(
            dataKey, PlistValue::dictionary({{QStringLiteral("_CFURLString"), PlistValue::string(target)}}));
    return PlistValue::dictionary({
        {QStringLiteral("tile-type"), PlistValue::string(type)},
        {QStringLiteral("tile-data"), PlistValue::dictionary(data)},
    });
}

// A model over a layout file in a temporary folder, with a system Dock, panels, time, the log, the
// workspace, other applications' windows and the Trash all played by doubles.
class DockModelTest : public ::testing::Test {
protected:
    static inline const QString fileManager
        = QStringLiteral("file:///usr/share/applications/org.gnome.Nautilus.desktop");

    QTemporaryDir dir;
    ManualClock clock;
    ManualScheduler scheduler {clock};
    CapturingLog log;
    FakePreferencesDomain systemDock;
    FakeDialogs dialogs;
    FakeActivationPolicy policy;
    Foreground foreground {policy};
    std::optional<QString> fileManagerURL = fileManager;
    FakeWorkspace workspace;
    FakeWindowSystem windowSystem;
    FakeTrash trash;
    RecordingSoundPlayer sounds;
    QList<qint64> depthsWhileOpen; // the foreground depth while each panel or alert was open

    DockModelTest()
    {
        dialogs.whileOpen = [this] { depthsWhileOpen << foreground.depth(); };
    }

    QString layoutPath() const { return dir.filePath(QStringLiteral("pelvane/layout.json")); }
    LayoutStore store() const { return LayoutStore(QUrl::fromLocalFile(layoutPath())); }

    std::unique_ptr<DockModel> makeModel()
    {
        return std::make_unique<DockModel>(DockModel::Services {store(), scheduler, clock, systemDock,
            dialogs, foreground, fileManagerURL, &workspace, &windowSystem, &trash, &sounds});
    }

    // A model over a stored layout with these items in its one profile.
    std::unique_ptr<DockModel> makeModel(const QList<DockItem>& items, DockSettings settings = {})
    {
        writeLayout(DockLayout(settings, items));
        return makeModel();
    }

    void writeLayout(const DockLayout& layout) { ASSERT_TRUE(store().save(layout).has_value()); }

    DockLayout storedLayout() const
    {
        auto loaded = store().load();
        EXPECT_TRUE(loaded && *loaded);
        return loaded && *loaded ? **loaded : DockLayout();
    }

    void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Removes the layout file, so that the next write can be seen.
    void forgetFile() { QFile::remove(layoutPath()); }
    bool fileWritten() const { return QFileInfo::exists(layoutPath()); }

    // Files beside the layout file other than the layout itself.
    QStringList filesBeside() const
    {
        QStringList names = QDir(QFileInfo(layoutPath()).absolutePath()).entryList(QDir::Files);
        names.removeAll(QStringLiteral("layout.json"));
        return names;
    }

    void setSystemDock(const QList<PlistValue>& apps, const QList<PlistValue>& others)
    {
        systemDock.stored.insert(NativeDockImporter::appsKey, PlistValue::array(apps));
        systemDock.stored.insert(NativeDockImporter::othersKey, PlistValue::array(others));
    }
};

} // namespace pelvane::testing
