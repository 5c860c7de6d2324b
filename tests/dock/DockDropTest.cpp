/*
 * Checks what DockDropDelegate does to a model's items when something is dragged over the bar or
 * dropped on it. A delegate is made for one target item, or for the background when no target is
 * given, and gets the data and its source as a DropInfo. Links, files and widget texts are added
 * by performDrop, while a drag of a pinned item already moves it in dropEntered and the drop only
 * ends the drag. The last test goes through the Qt events, where the offered actions count too.
 */
#include "dock/drops/DockDropDelegate.h"

#include "dock/drops/ItemDrag.h"
#include "model/DockModelFixture.h"
#include "support/DroppedUrls.h"

#include <QDropEvent>
#include <QMimeData>

namespace pelvane::testing {
namespace {

// Items [A app, W widget, S spacer, F file], named for the tables.
class DockDropTest : public DockModelTest {
protected:
    DockItem a = appItem(QStringLiteral("/opt/A.app"));
    DockItem w = widgetItem(WidgetKind::clock);
    DockItem s = makeItem(DockItem::Kind::spacer());
    DockItem f = makeItem(DockItem::Kind::file(QStringLiteral("file:///tmp/notes.txt")));
    // Declared after the four items because its initializer reads their ids.
    QMap<QUuid, QString> names {{a.id, "A"}, {w.id, "W"}, {s.id, "S"}, {f.id, "F"}};

    // Pinned items show as their letter and anything new as its title, so a dropped /tmp/b.pdf
    // reads "b.pdf" in the expected lists.
    QStringList order(const DockModel& model) const
    {
        QStringList result;
        for (const DockItem& item : model.layout().items())
            result << names.value(item.id, item.title());
        return result;
    }

    // The caller owns the data. DropInfo holds only a plain pointer to it, so it has to outlive
    // the delegate calls.
    static std::unique_ptr<QMimeData> text(const QString& text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return data;
    }
    // What a drag of a pinned item started in the bar carries, and where it comes from.
    static std::unique_ptr<QMimeData> itemDrag(const QUuid& id)
    {
        return std::unique_ptr<QMimeData>(ItemDrag::mimeData(id));
    }
};

// ---- Things dropped in from elsewhere --------------------------------------------------------------

TEST_F(DockDropTest, DroppedURLsLandBeforeTheTargetOrAtTheirNaturalPlace)
{
    // The folder is really made on disk, since nothing in its path tells it from a file.
    QDir().mkpath(dir.filePath("Folder"));
    const QUrl folder = QUrl::fromLocalFile(dir.filePath("Folder"));
    const QUrl app = QUrl::fromLocalFile(QStringLiteral("/opt/B.app"));
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/b.pdf"));
    const QUrl web(QStringLiteral("https://example.com/page"));

    // With a target, the new item lands directly before it. Without one, its place depends on its
    // kind: the app goes to index 2, behind the other app and the widget, while the file and the
    // folder go to the end.
    const struct {
        const char* name;
        QUrl url;
        std::optional<QString> target;
        QStringList expected;
    } cases[] = {
        {"file on an item", file, "S", {"A", "W", "b.pdf", "S", "F"}},
        {"file on the background", file, std::nullopt, {"A", "W", "S", "F", "b.pdf"}},
        {"app on the background", app, std::nullopt, {"A", "W", "B", "S", "F"}},
        {"app on an item", app, "A", {"B", "A", "W", "S", "F"}},
        {"folder on the background", folder, std::nullopt, {"A", "W", "S", "F", "Folder"}},
        {"web link on an item", web, "F", {"A", "W", "S", "example.com", "F"}},
        // Already pinned: a second item, nothing checks for the first.
        {"pinned app again", QUrl::fromLocalFile(QStringLiteral("/opt/A.app")), "S",
            {"A", "W", "A", "S", "F"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case, so that one drop does not shift the places the next one
        // expects.
        const auto model = makeModel({a, w, s, f});
        // Looks up the id from the letter, which works because each letter stands for one item
        // only. No letter means the background.
        const std::optional<QUuid> target = c.target ? std::optional(names.key(*c.target)) : std::nullopt;
        const auto data = urls({c.url});
        EXPECT_TRUE(DockDropDelegate(*model, target).performDrop({data.get(), nullptr}));
        EXPECT_EQ(order(*model), c.expected);
    }
}

TEST_F(DockDropTest, DroppedItemsGetTheKindOfWhatWasDropped)
{
    QDir().mkpath(dir.filePath("Folder"));
    const auto model = makeModel({});
    // The app comes first here, so the order of the drop and the natural places agree and the
    // kinds can be compared as one list.
    const QList<QUrl> dropped {QUrl::fromLocalFile(QStringLiteral("/opt/B.app")),
        QUrl::fromLocalFile(dir.filePath("Folder")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.pdf")),
        QUrl(QStringLiteral("https://example.com/"))};
    const auto data = urls(dropped);
    EXPECT_TRUE(DockDropDelegate(*model).performDrop({data.get(), nullptr}));
    QList<DockItem::Kind::Case> kinds;
    for (const DockItem& item : model->layout().items()) {
        kinds << item.kind.tag;
        EXPECT_TRUE(item.settings.isEmpty());
    }
    EXPECT_EQ(kinds,
        (QList {DockItem::Kind::Case::app, DockItem::Kind::Case::folder, DockItem::Kind::Case::file,
            DockItem::Kind::Case::link}));
}

TEST_F(DockDropTest, SeveralFilesOnOneItemLandBeforeItInOrder)
{
    const auto model = makeModel({a, w, s, f});
    const auto data = urls(
        {QUrl::fromLocalFile(QStringLiteral("/tmp/1.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/2.txt")),
            QUrl::fromLocalFile(QStringLiteral("/tmp/3.txt"))});
    // Each file goes before W in turn: A 1 W, then A 1 2 W, then A 1 2 3 W. Inserting them all at
    // W's first index would turn them round to 3, 2, 1.
    EXPECT_TRUE(DockDropDelegate(*model, w.id).performDrop({data.get(), nullptr}));
    EXPECT_EQ(order(*model), (QStringList {"A", "1.txt", "2.txt", "3.txt", "W", "S", "F"}));
}

TEST_F(DockDropTest, GalleryWidgetsAreAddedWithTheirStyle)
{
    // The text is the prefix, the kind and the style, parted by colons. The kind is spelled by its
    // stored name and not by its enumerator: "timer" gives the Focus Timer, while "focusTimer"
    // names nothing.
    const struct {
        const char* text;
        std::optional<QString> target;
        QStringList expected;
        std::optional<QString> style;
    } cases[] = {
        {"pelvane-widget:note:wide", std::nullopt, {"A", "W", "Note", "S", "F"}, QStringLiteral("wide")},
        {"pelvane-widget:clock:digital", "S", {"A", "W", "Clock", "S", "F"}, QStringLiteral("digital")},
        // A style the kind does not have is stored as the kind's default.
        {"pelvane-widget:timer:ring", std::nullopt, {"A", "W", "Focus Timer", "S", "F"},
            QStringLiteral("standard")},
        // Text that names no widget is accepted and adds nothing.
        {"pelvane-widget:focusTimer:standard", std::nullopt, {"A", "W", "S", "F"}, std::nullopt},
        {"hello", "S", {"A", "W", "S", "F"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto model = makeModel({a, w, s, f});
        const std::optional<QUuid> target = c.target ? std::optional(names.key(*c.target)) : std::nullopt;
        const auto data = text(QString::fromUtf8(c.text));
        EXPECT_TRUE(DockDropDelegate(*model, target).performDrop({data.get(), nullptr}));
        // Stops the test on a wrong count, because the index used below is only right when the
        // widget was added.
        ASSERT_EQ(model->layout().items().size(), c.expected.size());
        if (!c.style)
            continue;
        // Both ways lead to index 2: behind W for the background, and directly before S when S is
        // the target.
        const DockItem& added = model->layout().items()[2];
        EXPECT_TRUE(added.kind.is(DockItem::Kind::Case::widget));
        // Compares the whole map, so a setting stored besides the style fails as well.
        EXPECT_EQ(added.settings, (QMap<QString, QString> {{QStringLiteral("style"), *c.style}}));
    }
}

// ---- Reordering -----------------------------------------------------------------------------------

TEST_F(DockDropTest, ADraggedItemTakesThePlaceOfWhatItEnters)
{
    const auto model = makeModel({a, w, s, f});
    const auto data = itemDrag(a.id);
    const DropInfo info {data.get(), model.get()};
    // The drag has to be announced to the model first; data and source alone do not make a
    // reordering.
    model->setDraggingID(a.id);

    DockDropDelegate(*model, a.id).dropEntered(info); // its own view
    DockDropDelegate(*model).dropEntered(info); // the background
    EXPECT_EQ(order(*model), (QStringList {"A", "W", "S", "F"}));
    // A moves from index 0 towards S at index 2 and lands behind it. Placed before S it would come
    // to rest at index 1, and an item could not be dragged to the end this way.
    DockDropDelegate(*model, s.id).dropEntered(info); // towards the end: after the target
    EXPECT_EQ(order(*model), (QStringList {"W", "S", "A", "F"}));
    DockDropDelegate(*model, w.id).dropEntered(info); // towards the start: before it
    EXPECT_EQ(order(*model), (QStringList {"A", "W", "S", "F"}));
    EXPECT_EQ(DockDropDelegate(*model, f.id).dropUpdated(info), Qt::MoveAction);

    // Releasing ends the drag where the item is.
    DockDropDelegate(*model, f.id).dropEntered(info);
    // Dropped on the background, yet A stays behind F: the move was done on entering, and the drop
    // adds nothing and clears the dragging id.
    EXPECT_TRUE(DockDropDelegate(*model).performDrop(info));
    EXPECT_EQ(order(*model), (QStringList {"W", "S", "F", "A"}));
    EXPECT_EQ(model->draggingID(), std::nullopt);
}

TEST_F(DockDropTest, OnlyTheRunningItemDragOfThisBarReorders)
{
    // A reordering needs all of these at once: a running drag, that same item's own drag data,
    // this model as the source, and no URL beside it. Each case after the first breaks one or more
    // of them.
    const auto model = makeModel({a, w, s, f});
    const auto own = itemDrag(a.id);
    const auto otherItem = itemDrag(s.id);
    const auto plain = text(a.id.toString(QUuid::WithoutBraces).toUpper());
    auto withURL = itemDrag(a.id);
    withURL->setUrls({QUrl(QStringLiteral("https://example.com/"))});
    // Never used for anything but its address, which differs from the model's.
    QObject stranger;

    const struct {
        const char* name;
        std::optional<QUuid> dragging;
        const QMimeData* data;
        const QObject* source;
        bool reorders;
    } cases[] = {
        {"the bar's own drag", a.id, own.get(), model.get(), true},
        {"no drag running", std::nullopt, own.get(), model.get(), false},
        {"the id as text from elsewhere", a.id, plain.get(), nullptr, false},
        {"the id as text from this program", a.id, plain.get(), model.get(), false},
        {"another item's data", a.id, otherItem.get(), model.get(), false},
        {"another source", a.id, own.get(), &stranger, false},
        {"with a URL", a.id, withURL.get(), model.get(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->setDraggingID(c.dragging);
        const DropInfo info {c.data, c.source};
        // The predicate, the action shown to the user and the actual move are checked together,
        // since they have to agree in each case.
        EXPECT_EQ(isReordering(*model, info), c.reorders);
        EXPECT_EQ(
            DockDropDelegate(*model, f.id).dropUpdated(info), c.reorders ? Qt::MoveAction : Qt::CopyAction);
        // F is the last item, so a real reordering carries A from the front to the end and leaves
        // W first. Otherwise A stays first.
        DockDropDelegate(*model, f.id).dropEntered(info);
        EXPECT_EQ(order(*model).first(), c.reorders ? "W" : "A");
        // The cases share one model. Without putting the order back, the second case would start
        // with W in front and fail though nothing had moved.
        model->editLayout([&](DockLayout& layout) { layout.setItems({a, w, s, f}); });
    }
}

// ---- The Qt events ---------------------------------------------------------------------------------

TEST_F(DockDropTest, DropsFromElsewhereAreCopiesNeverMoves)
{
    const auto model = makeModel({a});
    const auto data = urls({QUrl::fromLocalFile(QStringLiteral("/tmp/b.pdf"))});

    // The source allows both actions, so the delegate itself has to settle on the copy.
    QDropEvent copyOrMove(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    DockDropDelegate(*model).dropEvent(&copyOrMove);
    EXPECT_TRUE(copyOrMove.isAccepted());
    EXPECT_EQ(copyOrMove.dropAction(), Qt::CopyAction);
    EXPECT_EQ(model->layout().items().size(), 2);

    // A source that offers only a move would take the file for gone: refused, nothing added.
    QDropEvent moveOnly(QPointF(1, 1), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    DockDropDelegate(*model).dropEvent(&moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted());
    EXPECT_EQ(model->layout().items().size(), 2);

    // Neither a URL nor text. The source does offer a copy, so the refusal can only come from the
    // kind of data.
    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("png"));
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &image, Qt::LeftButton, {});
    DockDropDelegate(*model).dragEnterEvent(&enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
} // namespace pelvane::testing
