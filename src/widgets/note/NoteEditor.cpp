/*
 * Limits how much text key presses, input method commits and pasted or dropped data can add,
 * measuring each against room() before Qt's own handler runs. A key that does not fit is dropped
 * whole, while composed and pasted text is cut by fitted(). setText() skips the limit, so room()
 * can be negative, and insertions then stay refused until enough is deleted.
 */
#include "widgets/note/NoteEditor.h"

#include "widgets/kit/TextFieldDrops.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace pelvane {

namespace {

// A key that adds text to the document, as the text control decides it.
bool insertsText(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return true;
    // Backspace and Ctrl shortcuts carry a control character or no text, so they still work at the
    // cap. Return is tested by key because its text is a control character too.
    const QString text = event.text();
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t');
}

} // namespace

NoteEditor::NoteEditor(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setBackgroundVisible(false);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    setViewportMargins(textIndent, 0, textIndent, 0);
    setFocusPolicy(Qt::ClickFocus);
    TextFieldDrops::guard(this);
}

QString NoteEditor::text() const
{
    // The raw text separates paragraphs with U+2029; the note stores line feeds.
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

void NoteEditor::setText(const QString& text)
{
    setPlainText(text);
}

QString NoteEditor::fitted(const QString& insertion, qsizetype room)
{
    if (insertion.size() <= room)
        return insertion;
    // A negative room has to stop here: left() returns the whole string for a negative count.
    if (room <= 0)
        return {};
    // With room 3, two letters and an emoji (4 units) would end on the emoji's first half, so
    // `end` drops to 2.
    qsizetype end = room;
    if (insertion.at(end - 1).isHighSurrogate() && insertion.at(end).isLowSurrogate())
        --end;
    return insertion.left(end);
}

void NoteEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // Not Qt's editing menu: the note's tile menu (colour, style, duplicate, remove) shows instead.
    event->ignore();
}

qsizetype NoteEditor::room() const
{
    const QTextCursor cursor = textCursor();
    // characterCount() includes the final paragraph separator. At the cap with 5 units selected,
    // the room is 5.
    const qsizetype length = document()->characterCount() - 1;
    return maxLength - (length - (cursor.selectionEnd() - cursor.selectionStart()));
}

void NoteEditor::keyPressEvent(QKeyEvent* event)
{
    // A key adds one character (Return a line break); at the cap it is dropped, selection and all.
    if (insertsText(*event) && room() < std::max<qsizetype>(1, event->text().size())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NoteEditor::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    // The units that the commit replaces make room as well.
    const QString fits = fitted(commit, room() + event->replacementLength());
    if (fits.size() == commit.size()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fits, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    // The base class handled the copy, so the original has to be accepted here.
    event->accept();
}

void NoteEditor::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const QString text = fitted(source->text(), room());
    if (text.isEmpty())
        return;
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}

} // namespace pelvane
