/*
 * Drives a note widget in two settings. In a real dock bar over a model, keys and pastes go to its
 * editor, the write reaches the model, and a flush brings the changed item back, so a test can
 * compare the stored setting with the shown text. Built alone from a made-up context, the widget
 * is checked for its colours per paper, the place of its text, scrolling and which part takes the
 * keyboard. The length cap is tested both as a plain function on strings and through the editor.
 * The last test lays several notes side by side in one picture.
 */
#include "widgets/note/NoteWidget.h"

#include "dock/DockViewFixture.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/note/NoteEditor.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <vector>

namespace pelvane {
namespace {

// Puts `text` (and, when given, its rich form) on the clipboard and pastes it into the editor.
void pasteInto(NoteEditor& editor, const QString& text, const QString& html = {})
{
    // The clipboard takes ownership of the data in setMimeData(), so nothing here deletes it.
    auto* data = new QMimeData;
    data->setText(text);
    // Without a rich form the clipboard offers plain text alone. An empty HTML entry would count
    // as a second format.
    if (!html.isEmpty())
        data->setHtml(html);
    // The clipboard is shared by the whole process, so this replaces whatever an earlier paste
    // left there.
    QGuiApplication::clipboard()->setMimeData(data);
    editor.paste();
}

using testing::DockViewTest;
using testing::widgetItem;

const QString textKey = NoteWidget::textKey;
const QString colorKey = NoteWidget::colorKey;

// With no settings the context has neither a text nor a colour key, which is the state of a new
// note.
WidgetContext noteContext(
    QMap<QString, QString> settings = {}, const QString& styleID = QStringLiteral("sticky"))
{
    return widgetContext(WidgetKind::note, DockEdge::bottom, 48, style(WidgetKind::note, styleID), settings);
}

// A note in the real bar over a model: every write comes back to the view the way the bar hands it
// in, so what the editor shows after each key is what the echo left of it.
class NoteInBar : public DockViewTest {
protected:
    // Keeps the settings it was created with. Later writes reach the model's copy, so read them
    // through stored().
    DockItem item;
    // Set by showNote() and owned on the view's side; nothing here deletes it.
    NoteWidget* note = nullptr;

    // Call this before type() or paste(), which use `note` without a check. The cast gives null if
    // the bar built another kind of view for the item, and the assertion reports that.
    void showNote(QMap<QString, QString> settings = {})
    {
        item = widgetItem(WidgetKind::note, std::move(settings));
        show({item});
        note = dynamic_cast<NoteWidget*>(view->entryView(idOf(item))->widgetView()->view());
        ASSERT_NE(note, nullptr);
    }

    // Gives nullopt when the item is gone or the key is absent, and an empty string when the key
    // is there with no text. The tests rely on telling these two apart.
    std::optional<QString> stored(const QString& key = textKey) const
    {
        // Looked up afresh by id on each call, since `item` does not follow the model.
        const std::optional<DockItem> live = model->layout().findItem(item.id);
        if (!live || !live->settings.contains(key))
            return std::nullopt;
        return live->settings.value(key);
    }

    // Takes Latin-1 text: toLatin1() turns any other character into 0. The flush after each key
    // lets the echo arrive before the next key, which is what the caret checks depend on. One
    // flush at the end would not test that.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClick(note->editor(), c.toLatin1());
            flush();
        }
    }

    // A paste is a single change, so one flush is enough.
    void paste(const QString& text)
    {
        pasteInto(*note->editor(), text);
        flush();
    }
};

// Yellow paper and the placeholder are what a note without stored keys shows; showing them must
// not write them. Once a text has been typed, deleting it leaves the key with an empty value.
TEST_F(NoteInBar, ANewNoteStoresNothingUntilTheFirstKeyAndKeepsTheKeyWhenEmptied)
{
    showNote();
    EXPECT_EQ(note->paper(), NotePaper::yellow);
    EXPECT_TRUE(note->showsPlaceholder());
    EXPECT_EQ(note->editor()->placeholderText(), QStringLiteral("Note"));
    EXPECT_EQ(stored(), std::nullopt);

    type(QStringLiteral("a"));
    EXPECT_EQ(stored(), QStringLiteral("a"));
    EXPECT_FALSE(note->showsPlaceholder());

    QTest::keyClick(note->editor(), Qt::Key_Backspace);
    flush();
    // An optional that holds an empty text. A removed key would give nullopt and fail here.
    EXPECT_EQ(stored(), QString(""));
    EXPECT_TRUE(note->showsPlaceholder());
    // Typing writes the text alone, so the default paper is still not stored.
    EXPECT_EQ(stored(colorKey), std::nullopt);
}

// Were the editor reset from each echo, the caret would jump to the start after every key and
// "hello" would come out as "olleh", with nothing left to undo.
TEST_F(NoteInBar, TypingSurvivesItsOwnEchoAndAChangeFromElsewhereShows)
{
    showNote();
    type(QStringLiteral("hello"));
    EXPECT_EQ(stored(), QStringLiteral("hello"));
    EXPECT_EQ(note->editor()->toPlainText(), QStringLiteral("hello"));
    EXPECT_EQ(note->editor()->textCursor().position(), 5);

    // Undo takes back the last key alone, "hello" to "hell" with the caret at 4, and its result is
    // stored like any other edit.
    QTest::keyClick(note->editor(), Qt::Key_Z, Qt::ControlModifier);
    flush();
    EXPECT_EQ(stored(), QStringLiteral("hell"));
    EXPECT_EQ(note->editor()->textCursor().position(), 4);

    // This text differs from the editor's own, so unlike an echo it has to replace what is shown.
    model->setSetting(QStringLiteral("x"), textKey, item.id);
    flush();
    EXPECT_EQ(note->editor()->toPlainText(), QStringLiteral("x"));
    EXPECT_EQ(stored(), QStringLiteral("x"));
}

// The cap limits what the user puts in, not what the settings may hold. So a paste is cut, while a
// longer text that comes from the model must pass through the editor without being shortened and
// written back.
TEST_F(NoteInBar, APasteIsCutToTheCapWhileALongerStoredTextStaysWhole)
{
    showNote();
    paste(QString(1'000'000, u'x'));
    EXPECT_EQ(stored()->size(), NoteEditor::maxLength);
    // At the cap a key adds nothing; deleting still works.
    type(QStringLiteral("y"));
    EXPECT_EQ(stored()->size(), NoteEditor::maxLength);
    QTest::keyClick(note->editor(), Qt::Key_Backspace);
    flush();
    EXPECT_EQ(stored()->size(), NoteEditor::maxLength - 1);

    // A text imported or edited by hand past the cap is shown and kept whole.
    const QString imported = QString(150'000, u'z');
    model->setSetting(imported, textKey, item.id);
    flush();
    EXPECT_EQ(note->editor()->text(), imported);
    // The text is already past the cap, so the key may add nothing, and it must not trigger a cut
    // of the rest either.
    type(QStringLiteral("y"));
    EXPECT_EQ(stored(), imported);
    // Saves at once, so the saved layout can be compared as well as the live one.
    model->saveNow();
    EXPECT_EQ(storedLayout().findItem(item.id)->settings.value(textKey), imported);
}

TEST(NoteEditor, AnInsertionIsCutToFitWithoutSplittingAPair)
{
    // One character outside the basic plane, held by QString as two UTF-16 units. "a" followed by
    // it has size 3.
    const QString pair = QStringLiteral("\U0001F600");
    // Room counts UTF-16 units. For "a" plus the pair, room 2 would cut between the two halves, so
    // just "a" fits, while room 3 takes it whole. The pair alone in room 1 gives nothing. Zero or
    // negative room, as when a text is already past the cap, gives an empty string.
    const struct {
        QString insertion;
        qsizetype room;
        QString fits;
    } cases[] = {
        {QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {QStringLiteral("abc"), 2, QStringLiteral("ab")},
        {QStringLiteral("a") + pair, 2, QStringLiteral("a")},
        {QStringLiteral("a") + pair, 3, QStringLiteral("a") + pair},
        {pair, 1, QString()},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), -4, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 in %2").arg(c.insertion).arg(c.room).toStdString());
        EXPECT_EQ(NoteEditor::fitted(c.insertion, c.room), c.fits);
    }
}

TEST(NoteEditor, KeepsTheTextExactlyAsSetAndPastesRichTextAsPlain)
{
    NoteEditor editor;
    // Holds what a round trip through a text document easily loses: a no-break space, which Qt's
    // toPlainText() turns into an ordinary one, a tab, an empty line, a surrogate pair, something
    // that looks like markup, and a final line break.
    const QString text = QStringLiteral("a\u00a0b\tc\n\nd \U0001F600 <b>e</b>\n");
    editor.setText(text);
    EXPECT_EQ(editor.text(), text);

    // Emptied first, so that the pasted text is the whole text and the first fragment read below
    // belongs to it.
    editor.setText(QString());
    pasteInto(editor, QStringLiteral("bold move"), QStringLiteral("<b>bold</b> <i>move</i>"));
    EXPECT_EQ(editor.text(), QStringLiteral("bold move"));
    // Comparing the text alone would pass even if the bold had come along, so the format of the
    // first pasted piece is looked at too.
    const QTextCharFormat format = editor.document()->firstBlock().begin().fragment().charFormat();
    EXPECT_NE(format.fontWeight(), QFont::Bold);
    EXPECT_FALSE(format.fontItalic());
}

TEST(NoteWidget, EachPaperHasItsFillInkAndAppearance)
{
    using Appearance = SystemColors::Appearance;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Names are matched with their case: "Black" is as unknown as "Purple" and shows yellow, while
    // "black" is the dark paper. The clear paper has no fill, ink or appearance of its own and
    // takes them from its surroundings.
    const struct {
        std::optional<QString> color;
        NotePaper paper;
        std::optional<QColor> fill;
        std::optional<QColor> ink; // none: the surroundings' primary colour
        std::optional<Appearance> appearance;
    } cases[] = {
        {std::nullopt, NotePaper::yellow, QColor(232, 193, 78), black, Appearance::light},
        {QStringLiteral("Purple"), NotePaper::yellow, QColor(232, 193, 78), black, Appearance::light},
        {QStringLiteral("Black"), NotePaper::yellow, QColor(232, 193, 78), black, Appearance::light},
        {QStringLiteral("orange"), NotePaper::orange, QColor(242, 160, 90), black, Appearance::light},
        {QStringLiteral("pink"), NotePaper::pink, QColor(242, 167, 195), black, Appearance::light},
        {QStringLiteral("blue"), NotePaper::blue, QColor(156, 200, 242), black, Appearance::light},
        {QStringLiteral("green"), NotePaper::green, QColor(168, 216, 142), black, Appearance::light},
        {QStringLiteral("white"), NotePaper::white, QColor::fromRgbF(0.97, 0.97, 0.97), black,
            Appearance::light},
        {QStringLiteral("black"), NotePaper::black, QColor::fromRgbF(0.12, 0.12, 0.12), white,
            Appearance::dark},
        {QStringLiteral("clear"), NotePaper::clear, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color.value_or(QStringLiteral("(none)")).toStdString());
        QMap<QString, QString> settings;
        // Without a colour the key stays out of the map, so the first case tests a missing key and
        // not an empty one.
        if (c.color)
            settings.insert(colorKey, *c.color);
        NoteWidget note(noteContext(settings));
        note.resize(note.context().size.toSize());
        EXPECT_EQ(note.paper(), c.paper);
        EXPECT_EQ(NoteWidget::fill(c.paper), c.fill);
        EXPECT_EQ(NoteWidget::appearance(c.paper), c.appearance);
        // The option is left as it was, also when it names no paper.
        EXPECT_EQ(note.context().setting(colorKey), c.color);

        const QColor ink = c.ink.value_or(SystemColors::primary());
        const QPalette shown = note.editor()->palette();
        EXPECT_EQ(shown.color(QPalette::Text), SystemColors::withOpacity(ink, 0.85));
        EXPECT_EQ(shown.color(QPalette::PlaceholderText), SystemColors::withOpacity(ink, 0.35));
        EXPECT_EQ(shown.color(QPalette::Highlight), SystemColors::withOpacity(ink, 0.7));
        const QColor window = note.palette().color(QPalette::Window);
        // Lightness runs from 0 to 255, so 128 splits dark from light. A paper with an appearance
        // brings a matching palette for its surroundings; the clear one keeps the application's.
        if (c.appearance)
            EXPECT_EQ(window.lightness() < 128, *c.appearance == Appearance::dark);
        else
            EXPECT_EQ(window, QGuiApplication::palette().color(QPalette::Window));

        const WidgetCard* card = note.findChild<WidgetCard*>();
        ASSERT_NE(card, nullptr);
        // The card stands in as background just where the paper has no fill. The note is not shown
        // at this point, so isVisible() would be false either way; isVisibleTo() asks whether the
        // card would show along with the note.
        EXPECT_EQ(card->isVisibleTo(&note), !c.fill);
        if (c.fill) {
            // Near the corner no text covers the paper. Both sides are compared as 8-bit channels,
            // because a colour made by fromRgbF() can hold finer steps than a pixel.
            EXPECT_EQ(renderWidget(note).pixelColor(1, 1).rgb(), c.fill->rgb());
        }
    }
}

TEST(NoteWidget, TheTextSitsInThePaddingLessFiveOnEitherSideInTheBodyFont)
{
    for (const QString& styleID : {QStringLiteral("sticky"), QStringLiteral("wide")}) {
        SCOPED_TRACE(styleID.toStdString());
        NoteWidget note(noteContext({}, styleID));
        note.resize(note.context().size.toSize());
        // Showing the note settles its layout, so the geometry read below is final.
        note.show();
        const QMarginsF padding = note.context().padding();
        const QRect editor = note.editor()->geometry();
        // The tolerance of 1 is for rounding: the padding is fractional, a widget's geometry is
        // whole pixels.
        EXPECT_NEAR(editor.left(), padding.left() - 5, 1);
        // QRect::right() is the last pixel inside, left + width - 1. With a note 100 wide and an
        // editor 80 wide at 10, right() is 89 and 100 - 89 - 1 gives the gap of 10. The same goes
        // for bottom().
        EXPECT_NEAR(note.width() - editor.right() - 1, padding.right() - 5, 1);
        EXPECT_NEAR(editor.top(), padding.top(), 1);
        EXPECT_NEAR(note.height() - editor.bottom() - 1, padding.bottom(), 1);
        EXPECT_EQ(note.editor()->font(), note.context().bodyFont());
        EXPECT_EQ(note.editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(note.editor()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

TEST(NoteWidget, ALongTextScrollsWithTheWheelAndOnlyItsTextTakesTextInput)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("line %1").arg(i);
    NoteWidget note(noteContext({{textKey, lines.join(u'\n')}}));
    note.resize(note.context().size.toSize());
    note.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&note));
    QScrollBar* bar = note.editor()->verticalScrollBar();
    // Makes sure there is something to scroll; with a text that fits, the wheel check below would
    // say nothing.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_FALSE(bar->isVisible());
    const QPoint middle = note.editor()->viewport()->rect().center();
    // A vertical angle of -120 is one notch of a common wheel towards the user, which scrolls
    // down. The event goes to the viewport, since that is the widget under the pointer in a scroll
    // area.
    QWheelEvent wheel(middle, note.editor()->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(note.editor()->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0);

    // The Dock's window takes the keyboard for a press on a widget that takes text input (itself or
    // one of its parents): the text does, the paper's corner outside it does not.
    const auto takesText = [&](QWidget* pressed) {
        for (QWidget* at = pressed; at; at = at->parentWidget())
            if (at->testAttribute(Qt::WA_InputMethodEnabled))
                return true;
        return false;
    };
    // childAt() gives null where no child lies, and then the press lands on the note itself.
    QWidget* corner = note.childAt(QPoint(1, 1));
    EXPECT_FALSE(takesText(corner ? corner : &note));
    EXPECT_TRUE(
        takesText(note.editor()->viewport()->childAt(middle) ? note.editor()->viewport()->childAt(middle)
                                                             : note.editor()->viewport()));
}

// The stored "Purple" names no paper, so Yellow is ticked as the one shown. Choosing Yellow must
// still write "yellow", even though its tick and the shown paper stay the same.
TEST_F(NoteInBar, TheColorMenuTicksTheShownPaperAndAlwaysWritesItsChoice)
{
    showNote({{colorKey, QStringLiteral("Purple")}});
    // Builds the menu from the item as the model has it now, so each call sees the colour written
    // before.
    const auto colorMenu = [&] {
        auto menu = std::make_unique<QMenu>();
        WidgetRegistry::addMenuItems(
            WidgetKind::note, WidgetContext::make(*model->layout().findItem(item.id), *model), *menu);
        return menu;
    };
    auto menu = colorMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    QMenu* colors = menu->actions()[0]->menu();
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Color"));
    QStringList titles;
    QStringList ticked;
    for (QAction* action : colors->actions()) {
        titles << action->text();
        if (action->isChecked())
            ticked << action->text();
    }
    EXPECT_EQ(
        titles, QStringList({"Yellow", "Orange", "Pink", "Blue", "Green", "White", "Black", "Translucent"}));
    EXPECT_EQ(ticked, QStringList {"Yellow"});

    colors->actions()[0]->trigger();
    flush();
    EXPECT_EQ(stored(colorKey), QStringLiteral("yellow"));

    // The temporary menu lives to the end of this statement, long enough for the action to run.
    // Entry 7 is "Translucent", which is stored as "clear".
    colorMenu()->actions()[0]->menu()->actions()[7]->trigger();
    flush();
    EXPECT_EQ(stored(colorKey), QStringLiteral("clear"));
    EXPECT_EQ(note->paper(), NotePaper::clear);
    EXPECT_TRUE(note->findChild<WidgetCard*>()->isVisible());
}

TEST(NoteWidget, Snapshot)
{
    const struct {
        const char* color;
        const char* style;
        const char* text;
    } notes[] = {
        {"yellow", "sticky", ""},
        {"yellow", "sticky", "Buy milk\nCall Anna at 5"},
        {"pink", "sticky", "Ideas: a dock that draws itself"},
        {"blue", "wide", "Standup 9:30 — demo the note widget, then review the timer"},
        {"green", "sticky", "Water the plants"},
        {"white", "wide",
            "A longer note that wraps over more lines than the tile can show at once, "
            "so it scrolls inside without a scroll bar."},
        {"black", "sticky", "Night shift"},
        {"clear", "wide", "Translucent paper on the desktop"},
    };
    constexpr int gap = 12;
    // Keeps the notes alive until they are painted, after the sheet's size is known.
    std::vector<std::unique_ptr<NoteWidget>> views;
    QSize sheet(gap, gap);
    // Starts with the left gap, then grows by each note's width and a gap. Two notes of 100 and
    // 200 with a gap of 12 give 12, 124 and 336.
    int rowWidth = gap;
    for (const auto& n : notes) {
        auto note = std::make_unique<NoteWidget>(
            noteContext({{colorKey, QString::fromLatin1(n.color)}}, QString::fromLatin1(n.style)));
        note->resize(note->context().size.toSize());
        // Typed key by key, as a user would.
        for (const QChar c : QString::fromUtf8(n.text)) {
            // A line break has to come as a Return press, which starts a new line in the editor.
            if (c == u'\n') {
                QTest::keyClick(note->editor(), Qt::Key_Return);
            } else {
                // Carries the character as the event's text, because keyClick() with a Latin-1
                // char could not type the long dash in one of the notes.
                QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(note->editor(), &key);
            }
        }
        EXPECT_EQ(note->editor()->text(), QString::fromUtf8(n.text));
        rowWidth += note->width() + gap;
        sheet = QSize(std::max(sheet.width(), rowWidth), sheet.height());
        views.push_back(std::move(note));
    }
    // The notes stand in a single row, so the first one's height, plus a gap above and below, is
    // used for the sheet.
    sheet.setHeight(views.front()->height() + 2 * gap);
    QImage image(sheet, QImage::Format_ARGB32_Premultiplied);
    // A coloured ground makes the paper without a fill stand out from the filled ones.
    image.fill(QColor(46, 82, 120));
    QPainter painter(&image);
    int x = gap;
    for (const auto& note : views) {
        painter.drawImage(x, gap, renderWidget(*note));
        x += note->width() + gap;
    }
    // Ends painting on the image before it is handed on to be saved.
    painter.end();
    // The empty note shows its placeholder; the others show what was typed.
    EXPECT_TRUE(views.front()->showsPlaceholder());
    saveSnapshot(image);
}

} // namespace
} // namespace pelvane
