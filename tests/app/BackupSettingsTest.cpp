#include "app/BackupSettings.h"

#include "app/SettingsTabFixture.h"

#include <QLabel>
#include <QPushButton>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class BackupSettingsTest : public SettingsTabTest {
protected:
    std::unique_ptr<DockModel> model = modelWith({}, {QStringLiteral("Home"), QStringLiteral("Work")});
    BackupSettings tab {*model, fakes.services()};
};

TEST_F(BackupSettingsTest, ReplaceAsksFirstAndOnlyReplaceChangesTheDock)
{
    systemDock.setValue(QStringLiteral("persistent-apps"),
        PlistValue::array({tile(QStringLiteral("file-tile"), QStringLiteral("file-data"),
            QStringLiteral("file:///usr/share/applications/firefox.desktop"))}));
    model->editLayout([](DockLayout& layout) { layout.setItems({widgetItem(WidgetKind::clock)}); });
    const DockLayout before = model->layout();

    dialogs.alertAnswers = {AlertAnswer {1}, AlertAnswer {std::nullopt}};
    tab.replaceButton()->click();
    tab.replaceButton()->click();
    EXPECT_EQ(model->layout(), before) << "Cancel and Escape change nothing";
    ASSERT_EQ(dialogs.alerts.size(), 2);
    const Alert& alert = dialogs.alerts.at(0);
    EXPECT_EQ(alert.style, AlertStyle::warning);
    EXPECT_EQ(alert.message, QStringLiteral("Replace apps, files and folders with the macOS Dock?"));
    EXPECT_EQ(alert.informativeText, QStringLiteral("Widgets stay where they are."));
    EXPECT_EQ(alert.buttons, (QStringList {QStringLiteral("Replace"), QStringLiteral("Cancel")}));
    EXPECT_EQ(depthsWhileOpen.value(0), 1) << "asked with the application in front";

    SignalCount changes(model.get(), &DockModel::layoutChanged);
    dialogs.alertAnswers = {AlertAnswer {0}};
    tab.replaceButton()->click();
    EXPECT_EQ(changes.count(), 1) << "one change of the model";
    EXPECT_EQ(model->layout().profiles().at(1), before.profiles().at(1)) << "other Docks stay";
    const QList<DockItem>& items = model->layout().items();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const DockItem& item) {
        return item.kind == DockItem::Kind::widget(WidgetKind::clock);
    })) << "widgets stay";
}

// Linux has no system Dock: "Replace Apps…" is offered only while a macOS Dock's preferences file is
// there, looked for each time the tab shows; otherwise the tab says that none was found.
TEST_F(BackupSettingsTest, ReplaceIsOfferedOnlyWhileAMacOSDockFileIsThere)
{
    tab.show();
    EXPECT_FALSE(tab.replaceButton()->isVisibleTo(&tab));
    EXPECT_TRUE(tab.systemDockNote()->text().startsWith(QStringLiteral("No macOS Dock preferences file")))
        << tab.systemDockNote()->text().toStdString();

    tab.hide();
    systemDock.setValue(QStringLiteral("persistent-others"),
        PlistValue::array({tile(QStringLiteral("directory-tile"), QStringLiteral("file-data"),
            QStringLiteral("file:///home/anna/Downloads/"))}));
    tab.show();
    EXPECT_TRUE(tab.replaceButton()->isVisibleTo(&tab));
    EXPECT_TRUE(tab.systemDockNote()->text().startsWith(QStringLiteral("Replaces the current Dock")));
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << "looking asks nothing";
}

TEST_F(BackupSettingsTest, ExportAndImportGoThroughTheModelsPanels)
{
    const QString file = dir.filePath(QStringLiteral("setup.json"));
    dialogs.saveAnswers = {QUrl::fromLocalFile(file)};
    tab.exportButton()->click();
    ASSERT_EQ(dialogs.savePanels.size(), 1);
    EXPECT_EQ(dialogs.savePanels.at(0).fileName, QStringLiteral("pelvane Setup.json"));
    ASSERT_TRUE(QFile::exists(file));
    const DockLayout exported = model->layout();

    model->editLayout([](DockLayout& layout) { layout.settings.iconSize = 70; });
    dialogs.openAnswers = {{QUrl::fromLocalFile(file)}};
    tab.importButton()->click();
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << "an import asks no question of its own";
    EXPECT_EQ(model->layout(), exported);
}

} // namespace
