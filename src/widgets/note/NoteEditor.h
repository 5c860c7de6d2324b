#pragma once

#include <QPlainTextEdit>

namespace pelvane {

// The plain-text editor of a note. It keeps the note to `maxLength` UTF-16 units: an insertion
// that would pass it (a key, a paste, a drop, an input method's text) is cut to fit, never between
// the halves of a surrogate pair; deleting always works. A longer text set from outside is shown
// whole. Pasted rich text arrives as plain text. A press into the text is announced, so the
// window can take the keyboard first. A right-click passes to the note, whose tile has its own menu.
class NoteEditor final : public QPlainTextEdit {
    Q_OBJECT
public:
    // Every keystroke writes the whole text into the layout, which is saved shortly after.
    static constexpr qsizetype maxLength = 100'000;
    // The text and its placeholder start this far in from the leading and trailing edges.
    static constexpr int textIndent = 5;

    explicit NoteEditor(QWidget* parent = nullptr);

    // The text exactly as typed or set: unlike toPlainText(), no-break spaces stay as they are.
    QString text() const;
    // Shows `text` whole (a fresh undo history, the caret at the start).
    void setText(const QString& text);

    // The part of `insertion` that fits in `room` units, ending before a pair that would be split.
    static QString fitted(const QString& insertion, qsizetype room);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // How many units an insertion at the caret may add: the selection it replaces frees its length.
    qsizetype room() const;
};

} // namespace pelvane
