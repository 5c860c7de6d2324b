// One keystroke into a note of 100,000 characters, the most a note takes: the key reaches the
// editor, the whole text is written into the layout (with the bar's derived contents worked out
// again), and the write comes back to the note as a new context, the way the bar hands it in.
// Keys alternate between adding a letter at the end and deleting it, so the note stays at the cap.
// The layout's save comes 0.4 s after the last key and is not part of a keystroke.

#include "OffscreenBenchmarks.h"
#include "app/QtDialogs.h"
#include "core/layout/DockLayout.h"
#include "core/layout/LayoutStore.h"
#include "dock/model/DockModel.h"
#include "platform/Clock.h"
#include "platform/Foreground.h"
#include "platform/Scheduler.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "platform/linux/QtActivationPolicy.h"
#include "widgets/note/NoteEditor.h"
#include "widgets/note/NoteWidget.h"

#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUrl>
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

void noteKeystroke(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.json"));
    const DockItem note {QUuid::createUuid(), DockItem::Kind::widget(WidgetKind::note),
        {{NoteWidget::textKey, QString(NoteEditor::maxLength - 1, u'x')}}};
    QList<DockItem> items {note};
    for (int i = 0; i < 20; ++i)
        items << DockItem {QUuid::createUuid(),
            DockItem::Kind::app(QStringLiteral("file:///usr/share/applications/app%1.desktop").arg(i)), {}};
    if (!LayoutStore(QUrl::fromLocalFile(path)).save(DockLayout(DockSettings {}, items)))
        qFatal("cannot write the layout");
    SystemClock clock;
    TimerScheduler scheduler;
    PlistPreferencesDomain systemDock {QStringLiteral("com.apple.dock"), dir.path()};
    QtDialogs dialogs;
    QtActivationPolicy policy;
    Foreground foreground {policy};
    DockModel model(DockModel::Services {
        LayoutStore(QUrl::fromLocalFile(path)), scheduler, clock, systemDock, dialogs, foreground, std::nullopt});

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

BENCHMARK(noteKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return pelvane::runOffscreenBenchmarks(argc, argv);
}
