// Drops onto a note in a real Dock on an X server (run through scripts/with-x11): a card of the widget
// gallery dropped on the note's text becomes a widget before the note, as on any other tile, and
// leaves the text alone, while plain text dragged from another program still goes into the note.

#include "dock/bar/DockView.h"
#include "dock/bar/EntryView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "support/Patience.h"
#include "widgets/gallery/GalleryCard.h"
#include "widgets/gallery/WidgetGalleryView.h"
#include "widgets/note/NoteEditor.h"
#include "widgets/note/NoteWidget.h"
#include "x11/UserInput.h"
#include "x11/X11DockServices.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// A Dock holding a clock, a note with some text and a folder, and the gallery in a window above it.
class NoteDropOnX11 : public DockModelTest {
protected:
    X11DockServices ports;
    const DockItem clockItem = widgetItem(WidgetKind::clock);
    const DockItem noteItem = widgetItem(WidgetKind::note, {{NoteWidget::textKey, QStringLiteral("milk")}});
    const DockItem folderItem = makeItem(DockItem::Kind::folder("file:///tmp/"));
    std::unique_ptr<DockModel> model;
    DockView* view = nullptr;
    std::unique_ptr<DockWindowController> dock;
    NoteEditor* editor = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        model = makeModel({clockItem, noteItem, folderItem});
        view = new DockView(*model);
        dock = std::make_unique<DockWindowController>(ports.of(*model), view);
        dock->relayout(false);
        dock->panel().orderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock->panel()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                editor = dock->panel().findChild<NoteEditor*>();
                return dock->visibleBar() && editor && editor->isVisible() && editor->width() > 0;
            },
            timeoutMs));
    }

    void TearDown() override
    {
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, timeoutMs));
    }

    // A point in the note's text, `fraction` of the way along the bar.
    QPoint inText(qreal fraction) const
    {
        const QRect field = editor->rect();
        return editor->mapToGlobal(QPoint(int(field.width() * fraction), field.height() / 2));
    }

    // From where a drag has started, goes over the bar to `target` and lets go there. With `over`, only
    // once the drag's move has reached that view: another program drops only where the Dock has
    // answered that it takes the drag.
    void dropAt(QPoint target, QWidget* over = nullptr)
    {
        moveTo(target + QPoint(-12, -12));
        moveTo(target + QPoint(-4, 0));
        // The Dock takes the pointer once it has seen it over the bar, the drag's included.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dock->isInteractive(); }, timeoutMs));
        MoveCount moves;
        if (over)
            over->installEventFilter(&moves);
        moveTo(target);
        if (over) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return moves.count > 0; }, timeoutMs)) << "the drag never came";
            // The answer goes out with the next turn of the event loop.
            QCoreApplication::processEvents();
        }
        pressButton(false);
    }

    // Counts the drag moves a view gets.
    struct MoveCount : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::DragMove;
            return false;
        }
    };

    QList<DockItem> items() const { return model->layout().activeProfile().items; }
    QString noteText() const
    {
        const std::optional<DockItem> item = model->layout().findItem(noteItem.id);
        return item ? item->settings.value(NoteWidget::textKey) : QString();
    }
};

} // namespace

TEST_F(NoteDropOnX11, AGalleryCardOnTheNotesTextBecomesAWidgetBeforeIt)
{
    WidgetGalleryView gallery(*model);
    gallery.setGeometry(20, 20, 640, 400);
    gallery.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery));

    // Either half of the note puts the widget right before it.
    const struct {
        const char* name;
        qreal fraction;
    } cases[] = {{"trailing half", 0.8}, {"leading half", 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The widget dropped before grows in and pushes the note along: aim once the bar stands still.
        // The bar takes a change in on a later turn of the event loop, and stands still until then:
        // it must show every entry first.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return view->entryViews().size() == model->derived().entries.size()
                    && view->motion()->isIdle();
            },
            timeoutMs));
        const QList<DockItem> before = items();
        const qsizetype index = before.indexOf(*model->layout().findItem(noteItem.id));
        GalleryCard* card = gallery.card("clock.digital");
        const QPoint start = card->previewFrame()->mapToGlobal(card->previewFrame()->rect().center());
        const QPoint target = inText(c.fraction);
        bool dropped = false;
        // The rest of the gesture runs inside the drag's own event loop, once it has started.
        const auto connection = QObject::connect(card, &GalleryCard::dragStarting, card, [&] {
            QTimer::singleShot(0, [&] {
                dropAt(target);
                dropped = true;
            });
        });
        moveTo(start);
        pressButton(true);
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        xdotool(relativeMove(start * ratio, (start + QPoint(20, -20)) * ratio));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dropped; }, timeoutMs)) << "the drag never started";
        QObject::disconnect(connection);

        ASSERT_TRUE(QTest::qWaitFor([&] { return items().size() == before.size() + 1; }, timeoutMs))
            << "nothing was dropped";
        const QList<DockItem> now = items();
        EXPECT_EQ(now[index].kind, DockItem::Kind::widget(WidgetKind::clock));
        EXPECT_EQ(now[index].settings, (QMap<QString, QString> {{"style", "digital"}}));
        QList<DockItem> rest = now;
        rest.removeAt(index);
        EXPECT_EQ(rest, before);
        EXPECT_EQ(noteText(), QLatin1String("milk"));
        EXPECT_EQ(editor->text(), QLatin1String("milk"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::mouseButtons() == Qt::NoButton && editor->width() > 0; },
            timeoutMs));
    }
}

TEST_F(NoteDropOnX11, PlainTextFromAnotherProgramGoesIntoTheNote)
{
    QProcess source;
    source.start(QStringLiteral(PELVANE_TEST_TEXT_DRAG), {"40", "40", " and eggs"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return source.canReadLine() && source.readLine().trimmed() == "ready"; }, timeoutMs));
    const QPoint start(100, 80);
    moveTo(start);
    pressButton(true);
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    xdotool(relativeMove(start * ratio, (start + QPoint(20, 20)) * ratio));
    dropAt(inText(0.9), editor->viewport());
    EXPECT_TRUE(QTest::qWaitFor([&] { return noteText().contains(QLatin1String("and eggs")); }, timeoutMs))
        << noteText().toStdString() << " / the source says: " << source.readAll().toStdString();
    EXPECT_TRUE(noteText().startsWith(QLatin1String("milk"))) << noteText().toStdString();
    EXPECT_EQ(items().size(), 3);
    source.kill();
    source.waitForFinished();
}
