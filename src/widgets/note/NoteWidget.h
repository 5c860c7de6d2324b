#pragma once

#include "core/note/NotePaper.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/SystemColors.h"

#include <QColor>

#include <optional>

namespace pelvane {

class NoteEditor;
class WidgetCard;

// A sticky note in the bar: coloured paper the user types on. The text and the paper live in the
// item's "text" and "color" options. Every change of the text is written whole; when the write
// comes back as a new context, the editor is left alone unless the stored text differs from what
// it shows (a change made elsewhere), so the caret, the selection, the scroll position and the
// undo history survive typing. The "sticky" and "wide" styles are the same view at two sizes.
class NoteWidget final : public WidgetView {
    Q_OBJECT
public:
    static inline const QString textKey = QStringLiteral("text");
    static inline const QString colorKey = QStringLiteral("color");
    static constexpr qreal textOpacity = 0.85;
    static constexpr qreal tintOpacity = 0.7;
    static constexpr qreal placeholderOpacity = 0.35;

    explicit NoteWidget(WidgetContext context, QWidget* parent = nullptr);

    NoteEditor* editor() const { return m_editor; }
    NotePaper paper() const { return m_paper; }
    // True while the text is empty and "Note" shows in its place.
    bool showsPlaceholder() const;

    // The paper's fill; none for clear paper, which shows the standard widget card.
    static std::optional<QColor> fill(NotePaper paper);
    // The colour the note writes with on the paper (c), before its opacities.
    static QColor ink(NotePaper paper);
    // The appearance the note is drawn in; none for clear paper, which keeps its surroundings'.
    static std::optional<SystemColors::Appearance> appearance(NotePaper paper);

protected:
    void contextChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The item's settings: the model's own copy when there is a model, since a host may hand in
    // a context built before our last write reached it.
    QMap<QString, QString> storedSettings() const;
    void showPaper(NotePaper paper);
    void textEdited();

    WidgetCard* m_card;
    NoteEditor* m_editor;
    NotePaper m_paper = NotePaper::yellow;
    bool m_paperShown = false;
    // What the editor showed when the stored text last agreed with it.
    QString m_shown;
    bool m_settingText = false;
};

} // namespace pelvane
