/*
 * Checks how a guarded text field divides drops between itself and the view around it. A drag
 * carrying DockDrag's mark has to pass through the field to the surrounding view, while other text
 * lands in the field as usual. The tests send Qt's drag events by hand to a field inside a
 * recording widget, then compare the events recorded there with the text left in the field. No
 * real drag runs, so the enter, move, drop order is kept by the helper.
 */
#include "widgets/kit/TextFieldDrops.h"

#include "widgets/kit/DockDrag.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// A view that takes drops, as a tile of the bar does, and notes what reaches it.
class DropRecorder final : public QWidget {
public:
    QStringList events;
    QPoint lastPosition;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { note("enter", event); }
    void dragMoveEvent(QDragMoveEvent* event) override { note("move", event); }
    void dragLeaveEvent(QDragLeaveEvent*) override { events << "leave"; }
    void dropEvent(QDropEvent* event) override { note("drop", event); }

private:
    // Takes a QDropEvent because Qt derives the enter and move events from it, so one function
    // serves all three. Accepting matters: dragAndDrop gives up after an enter that nobody
    // accepts.
    void note(const char* what, QDropEvent* event)
    {
        events << QString::fromLatin1(what);
        lastPosition = event->position().toPoint();
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
};

std::unique_ptr<QMimeData> textDrag(const QString& text, bool docksOwn)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    if (docksOwn)
        DockDrag::mark(*data);
    return data;
}

// Drags `data` into `receiver` at `pos` and drops it there; whether the drop was taken.
bool dragAndDrop(QWidget* receiver, QPoint pos, const QMimeData& data)
{
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &enter);
    // As in a real drag, a receiver that refuses the enter gets neither move nor drop, so a
    // refusal here also means the text cannot have been changed by a drop.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &move);
    QDropEvent drop(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &drop);
    return drop.isAccepted();
}

// A tile taking drops, holding a guarded note-like editor below a 10-pixel strip.
struct Tile {
    DropRecorder tile;
    // Needs tile to be declared first, since the initializer takes its address. As a child widget
    // the editor is deleted by tile, so the raw pointer is valid for as long as the Tile lives.
    QPlainTextEdit* editor = new QPlainTextEdit(&tile);

    Tile()
    {
        tile.setAcceptDrops(true);
        tile.resize(200, 100);
        editor->setGeometry(0, 10, 200, 90);
        editor->setPlainText(QStringLiteral("milk"));
        TextFieldDrops::guard(editor);
    }
};

TEST(TextFieldDrops, TheDocksOwnDragsPassToTheTileAndOthersGoIntoTheText)
{
    const struct {
        const char* name;
        bool docksOwn;
        QStringList tileSees;
        bool textChanges;
    } cases[] = {
        {"a gallery card", true, {"enter", "move", "drop"}, false},
        {"text from another program", false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tile tile;
        const auto data = textDrag(QStringLiteral("pelvane-widget:clock:digital"), c.docksOwn);
        EXPECT_TRUE(dragAndDrop(tile.editor->viewport(), QPoint(150, 40), *data));
        EXPECT_EQ(tile.tile.events, c.tileSees);
        EXPECT_EQ(tile.editor->toPlainText() != QLatin1String("milk"), c.textChanges)
            << tile.editor->toPlainText().toStdString();
        // These points are in the tile's coordinates, where the editor covers y from 10 to 99: y =
        // 50 falls on it, y = 5 on the strip above.
        EXPECT_EQ(TextFieldDrops::fieldAt(&tile.tile, QPoint(150, 50)), tile.editor);
        EXPECT_EQ(TextFieldDrops::fieldAt(&tile.tile, QPoint(150, 5)), nullptr);
        if (c.docksOwn) {
            // At the same place in the tile's own coordinates.
            EXPECT_EQ(tile.tile.lastPosition, tile.editor->viewport()->mapTo(&tile.tile, QPoint(150, 40)));
        }
    }
}

TEST(TextFieldDrops, WithNoViewAroundToTakeItTheDocksOwnDragIsRefused)
{
    // A plain QWidget does not accept drops unless told to, so the guard finds no taker here and
    // the marked drag must be refused, not inserted as text.
    QWidget window;
    auto* field = new QLineEdit(&window);
    field->setText(QStringLiteral("Berlin"));
    TextFieldDrops::guard(field);
    const auto own = textDrag(QStringLiteral("pelvane-widget:clock:digital"), true);
    EXPECT_FALSE(dragAndDrop(field, QPoint(5, 5), *own));
    EXPECT_EQ(field->text(), QLatin1String("Berlin"));
}

TEST(TextFieldDrops, LeavingTheFieldLeavesTheTile)
{
    Tile tile;
    const auto data = textDrag(QStringLiteral("x"), true);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tile.editor->viewport(), &enter);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(tile.editor->viewport(), &leave);
    // The tile was told of the enter, so it must be told of the leave as well; otherwise it would
    // go on behaving as if a drag were over it.
    EXPECT_EQ(tile.tile.events, (QStringList {"enter", "leave"}));
}

// The editor itself, not only its viewport, turns the drag away.
TEST(TextFieldDrops, TheEditorAroundItsViewportTurnsItAwayToo)
{
    Tile tile;
    // Makes the editor widget a drop target in its own right, so that events sent to it directly,
    // past the viewport, meet the guard too.
    tile.editor->setAcceptDrops(true);
    const auto data = textDrag(QStringLiteral("pelvane-widget:clock:digital"), true);
    EXPECT_TRUE(dragAndDrop(tile.editor, QPoint(50, 40), *data));
    EXPECT_EQ(tile.tile.events, (QStringList {"enter", "move", "drop"}));
    EXPECT_EQ(tile.editor->toPlainText(), QLatin1String("milk"));
}

} // namespace
} // namespace pelvane
