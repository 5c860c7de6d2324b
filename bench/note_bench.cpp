// One keystroke into a note one short of 100,000 characters, the most a note takes. `noteWrite`
// is the model's part alone: the whole text written into the layout, with the bar's contents
// worked out again. `noteKeystroke` is everything a key does: the key reaches the editor, the
// text is written, and the write comes back to the note as a new context, the way the bar hands
// it in. Keys alternate between adding a letter at the end and deleting it, so the note stays at
// its length. The layout's save comes 0.4 s after the last key and is not part of a keystroke.

#include "BenchModel.h"
#include "OffscreenBenchmarks.h"
#include "widgets/note/NoteEditor.h"
#include "widgets/note/NoteWidget.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <benchmark/benchmark.h>

using namespace pelvane;

namespace {

void press(QWidget* target, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

// One short of the cap, in lines of `lineLength` characters; one paragraph when it is 0.
QString noteText(qsizetype lineLength)
{
    constexpr qsizetype length = NoteEditor::maxLength - 1;
    if (lineLength == 0)
        return QString(length, u'x');
    QString text;
    while (text.size() < length)
        text += QString(lineLength - 1, u'x') + u'\n';
    text.truncate(length);
    return text;
}

// The note among 20 application tiles.
DockLayout noteLayout(const DockItem& note)
{
    QList<DockItem> items {note};
    for (int i = 0; i < 20; ++i)
        items << DockItem {QUuid::createUuid(),
            DockItem::Kind::app(QStringLiteral("file:///usr/share/applications/app%1.desktop").arg(i)), {}};
    return DockLayout(DockSettings {}, items);
}

DockItem noteItem(qsizetype lineLength)
{
    return {QUuid::createUuid(), DockItem::Kind::widget(WidgetKind::note),
        {{NoteWidget::textKey, noteText(lineLength)}}};
}

// The model's part alone: the whole text written and the bar's contents worked out again.
void noteWrite(benchmark::State& state)
{
    const DockItem note = noteItem(80);
    BenchModel bench(noteLayout(note));
    const QString texts[] = {noteText(80), noteText(80) + u'a'};
    int next = 1;
    for (auto _ : state) {
        bench.model.setSetting(texts[next], NoteWidget::textKey, note.id);
        next = 1 - next;
    }
}

BENCHMARK(noteWrite)->Unit(benchmark::kMicrosecond);

// Everything a key does, with the note in lines of `range(0)` characters (0: one paragraph, as a
// pasted text without line breaks is).
void noteKeystroke(benchmark::State& state)
{
    const DockItem note = noteItem(state.range(0));
    BenchModel bench(noteLayout(note));
    DockModel& model = bench.model;

    NoteWidget view(WidgetContext::make(*model.layout().findItem(note.id), model));
    view.resize(view.context().size.toSize());
    QObject::connect(&model, &DockModel::layoutChanged, &view,
        [&] { view.setContext(WidgetContext::make(*model.layout().findItem(note.id), model)); });
    QTextCursor end = view.editor()->textCursor();
    end.movePosition(QTextCursor::End);
    view.editor()->setTextCursor(end);

    bool adds = true;
    for (auto _ : state) {
        if (adds)
            press(view.editor(), Qt::Key_A, QStringLiteral("a"));
        else
            press(view.editor(), Qt::Key_Backspace, QStringLiteral("\b"));
        adds = !adds;
    }
    const qsizetype length = model.layout().findItem(note.id)->settings.value(NoteWidget::textKey).size();
    if (length != NoteEditor::maxLength - (adds ? 1 : 0))
        state.SkipWithError("the keystrokes did not reach the layout");
}

BENCHMARK(noteKeystroke)->ArgName("line")->Arg(80)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return pelvane::runOffscreenBenchmarks(argc, argv);
}
