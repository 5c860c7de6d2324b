#include "dock/drops/TrashDropDelegate.h"

#include "dock/drops/ItemDrag.h"
#include "model/DockModelFixture.h"
#include "platform/linux/XdgTrash.h"
#include "support/DroppedUrls.h"

#include <QDropEvent>
#include <QMimeData>
#include <QStandardPaths>

namespace pelvane::testing {
namespace {

class TrashDropTest : public DockModelTest {
protected:
    QString makeFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        writeBytes(path, "contents");
        return path;
    }
};

TEST_F(TrashDropTest, DroppedFilesGoIntoTheTrash)
{
    // Test mode of the standard paths gives a data folder of its own, whose Trash this is; the file
    // sits on the same volume, as files of the home folder do.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(dataHome);
    QTemporaryDir source(dataHome + QStringLiteral("/dropped-XXXXXX"));
    ASSERT_TRUE(source.isValid());
    const QString file = source.filePath(QStringLiteral("draft for the trash.txt"));
    writeBytes(file, "contents");
    XdgTrash xdg;
    const auto model = makeModel({});
    const auto data = urls({QUrl::fromLocalFile(file)});

    QDropEvent drop(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    TrashDropDelegate(*model, &xdg).dropEvent(&drop);

    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
    EXPECT_FALSE(QFileInfo::exists(file));
    const QStringList trashed = QDir(xdg.location()).entryList(QDir::Files);
    EXPECT_TRUE(trashed.contains(QStringLiteral("draft for the trash.txt")))
        << trashed.join(", ").toStdString();
    QFile::remove(xdg.location() + QStringLiteral("/draft for the trash.txt"));
    QFile::remove(xdg.location() + QStringLiteral("/../info/draft for the trash.txt.trashinfo"));
}

// The drag's source deletes what it is told was moved, so only a real move is reported as one.
TEST_F(TrashDropTest, AMoveIsReportedOnlyWhenEveryFileMoved)
{
    const auto model = makeModel({});
    const QUrl file = QUrl::fromLocalFile(makeFile(QStringLiteral("a.txt")));
    const QUrl other = QUrl::fromLocalFile(makeFile(QStringLiteral("b.txt")));
    const QUrl web(QStringLiteral("https://example.com/"));

    const struct {
        const char* name;
        QList<QUrl> dropped;
        bool recycles;
        Qt::DropAction action;
        QStringList recycled;
    } cases[] = {
        {"files moved", {file, other}, true, Qt::MoveAction, {file.toLocalFile(), other.toLocalFile()}},
        {"a file that would not move", {file}, false, Qt::IgnoreAction, {file.toLocalFile()}},
        {"a web link", {web}, true, Qt::IgnoreAction, {}},
        {"a web link beside a file", {web, file}, true, Qt::MoveAction, {file.toLocalFile()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trash.recycled.clear();
        trash.recycleResult = c.recycles;
        const auto data = urls(c.dropped);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
        TrashDropDelegate(*model).dropEvent(&drop);
        EXPECT_EQ(drop.isAccepted(), c.action != Qt::IgnoreAction);
        EXPECT_EQ(drop.dropAction(), c.action);
        EXPECT_EQ(trash.recycled, c.recycled);
    }
}

// A model made without a Trash never reaches for the user's real one.
TEST_F(TrashDropTest, WithoutATrashDroppedFilesStayWhereTheyAre)
{
    DockModel model(DockModel::Services {store(), scheduler, clock, systemDock, dialogs, foreground,
        fileManagerURL, &workspace, &windowSystem});
    const QString file = makeFile(QStringLiteral("kept.txt"));
    const auto data = urls({QUrl::fromLocalFile(file)});
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    TrashDropDelegate(model).dropEvent(&drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(TrashDropTest, APinnedItemDroppedOnItLeavesTheActiveDockOnly)
{
    const DockItem app = appItem(QStringLiteral("/opt/A.app"));
    const DockItem other = appItem(QStringLiteral("/opt/B.app"));
    const auto model = makeModel({app, other});
    model->duplicateProfile(); // the copy shares the items' ids
    const auto data = std::unique_ptr<QMimeData>(ItemDrag::mimeData(app.id));
    model->setDraggingID(app.id);

    EXPECT_EQ(TrashDropDelegate(*model).dropUpdated({data.get(), model.get()}), Qt::MoveAction);
    EXPECT_EQ(TrashDropDelegate(*model).performDrop({data.get(), model.get()}), Qt::MoveAction);
    EXPECT_EQ(model->layout().items(), QList<DockItem> {other});
    EXPECT_EQ(model->layout().profiles().first().items.size(), 2);
    EXPECT_EQ(model->draggingID(), std::nullopt);
    EXPECT_TRUE(trash.recycled.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir.path())); // nothing of the file system is touched
}

// Text that merely looks like an item's id never removes the item, even while an item drag is
// (or was left) recorded.
TEST_F(TrashDropTest, TextIsNoItemDrag)
{
    const DockItem app = appItem(QStringLiteral("/opt/A.app"));
    const auto model = makeModel({app});
    QMimeData text;
    text.setText(app.id.toString(QUuid::WithoutBraces).toUpper());
    model->setDraggingID(app.id);

    EXPECT_EQ(TrashDropDelegate(*model).performDrop({&text, nullptr}), Qt::IgnoreAction);
    EXPECT_EQ(model->layout().items().size(), 1);
    EXPECT_EQ(model->draggingID(), std::nullopt);
}

} // namespace
} // namespace pelvane::testing
