#pragma once

#include "widgets/host/ItemEditorWindow.h"

class QDateTimeEdit;
class QLineEdit;

namespace pelvane {

// The countdown's editor, "Countdown": its title (empty shows the placeholder "Countdown") and the
// date and time it counts to, a day from now for a countdown without a readable target. Save
// writes "title" trimmed of spaces and tabs (removed when empty), then "target" in UTC.
class CountdownEditorWindow final : public ItemEditorWindow {
    Q_OBJECT
public:
    static constexpr QSize windowSize {340, 220};

    // Opens the item's editor, or brings the open one to the front; none without a model.
    static CountdownEditorWindow* show(const WidgetContext& context);
    // The item's open editor, if any.
    static CountdownEditorWindow* find(const QUuid& itemID) { return open.value(itemID); }

    QLineEdit* titleField() const { return m_title; }
    QDateTimeEdit* dateField() const { return m_date; }

protected:
    void write() override;

private:
    friend class ItemEditorWindow;
    friend class ItemWindow;
    explicit CountdownEditorWindow(const WidgetContext& context);

    static inline QHash<QUuid, CountdownEditorWindow*> open;

    QLineEdit* m_title;
    QDateTimeEdit* m_date;
};

} // namespace pelvane
