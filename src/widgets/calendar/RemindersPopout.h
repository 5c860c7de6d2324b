#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/calendar/EventStoreGuard.h"
#include "widgets/host/PopoutView.h"
#include "widgets/kit/ListMotion.h"

#include <QList>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace pelvane {

class ElidedLabel;
class EventStoreService;
class PopoutButton;
class PopoutHeader;
class ReminderPopoutRow;
class ReminderUndoButton;
class SpringValue;
class SymbolView;

// The reminders popout: the chosen list's title with the number of open reminders, every reminder
// of the list with its round button (from ten on in a scrolling area), a field that adds a reminder
// to the list, for the latest tick-off of any list a bar that undoes it, and "Open Reminders".
// Without the desktop's calendar service, a sentence that says so stands in for rows, field and bar
// (they come by themselves once it runs).
// Shown with access, it activates the reminders side of the service. It redraws when the service
// publishes and when its item changes.
//
// While in sight, rows that come or go fade in or out and the others glide to their places, and the
// undo bar moves in from the bottom edge fading in, and out the same way, all along the content
// spring; out of sight every change lands at once, and nothing runs at rest.
//
// An add answers later: while one is under way Return sends nothing more; the answer clears the
// field only if it still holds what was sent, marks a refused non-empty field red, and is dropped
// once the popout has gone. Typing never clears the mark.
class RemindersPopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr int rowSpacing = 6;
    static constexpr int scrollingRows = 10;
    static constexpr int scrollHeight = 234;

    // Reads the application's service, or the one given.
    explicit RemindersPopout(WidgetContext context, QWidget* parent = nullptr);
    RemindersPopout(WidgetContext context, EventStoreService* service, QWidget* parent = nullptr);

    PopoutHeader* header() const { return m_header; }
    // The sentence shown without the calendar service.
    QLabel* accessText() const { return m_accessText; }
    // "All done" of an empty list.
    ElidedLabel* allDone() const { return m_allDone; }
    QList<ReminderPopoutRow*> rows() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    bool scrolls() const;
    QLineEdit* addField() const { return m_field; }
    // Whether the field is marked red for a refused add.
    bool didFail() const { return m_didFail; }
    bool isAdding() const { return m_adding; }
    QWidget* undoBar() const;
    ElidedLabel* undoText() const { return m_undoText; }
    ReminderUndoButton* undoButton() const { return m_undoButton; }
    // "Open Reminders"; null when no calendar or task application is installed (the footer says so).
    PopoutButton* openButton() const { return m_open; }
    ListMotion& rowMotion() { return m_rowMotion; }
    // 0 while the undo bar is away, 1 while it stands in place.
    SpringValue& undoMotion() const { return *m_undoMotion; }
    // Lands every motion under way.
    void finishMotion();

    // Sends the field's text, as Return does.
    void submit();

protected:
    void contextChanged() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class AddField;
    class UndoBar;
    struct Cell {
        QString id;
        ReminderPopoutRow* row = nullptr;
    };

    QDateTime now() const;
    void refresh();
    void answered(const QString& sent, bool saved);
    void placeRows(bool animated);
    void followRows();
    void followUndo();
    void placeUndoBar();

    QPointer<EventStoreService> m_service;
    PopoutHeader* m_header;
    QWidget* m_access;
    QLabel* m_accessText;
    QWidget* m_granted;
    ElidedLabel* m_allDone;
    QScrollArea* m_scroll;
    QWidget* m_rowsHost;
    QList<Cell> m_cells;
    // The rows' height where the motion set out from and where it ends.
    int m_fromHeight = 0;
    int m_toHeight = 0;
    AddField* m_addField;
    SymbolView* m_plus;
    QLineEdit* m_field;
    // Holds the undo bar and clips it while it moves in or out.
    QWidget* m_undoSlot;
    UndoBar* m_undoBar;
    SpringValue* m_undoMotion;
    SymbolView* m_undoSymbol;
    ElidedLabel* m_undoText;
    ReminderUndoButton* m_undoButton;
    PopoutButton* m_open = nullptr;
    bool m_didFail = false;
    bool m_adding = false;
    // Keeps the minute reload going while shown.
    EventStoreGuard m_guard;
    ListMotion m_rowMotion;
};

} // namespace pelvane
