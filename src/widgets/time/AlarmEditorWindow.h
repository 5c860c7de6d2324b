#pragma once

#include "widgets/host/ItemEditorWindow.h"

#include <QSet>

#include <array>

class QLabel;
class QLineEdit;
class QTimeEdit;
class QToolButton;

namespace pelvane {

// The alarm's editor, "Alarm": its time, the weekdays it repeats on (seven round buttons in the
// week order of the user's region, lettered in the application's language) and its label. Save
// writes "time", "days" (removed when none is chosen), "label" trimmed of spaces and tabs (removed
// when empty) and "enabled" = "1", ends a snooze, and closes. Showing it attaches the alarm clock.
class AlarmEditorWindow final : public ItemEditorWindow {
    Q_OBJECT
public:
    static constexpr QSize windowSize {360, 300};
    static constexpr int dayButtonSide = 22;

    // Opens the item's editor, or brings the open one to the front; none without a model.
    static AlarmEditorWindow* show(const WidgetContext& context);
    // The item's open editor, if any.
    static AlarmEditorWindow* find(const QUuid& itemID) { return open.value(itemID); }

    QTimeEdit* timeField() const { return m_time; }
    QLineEdit* labelField() const { return m_label; }
    QLabel* note() const { return m_note; }
    // The weekday buttons in the order shown, with their weekday numbers (1 = Sunday).
    const std::array<QToolButton*, 7>& dayButtons() const { return m_dayButtons; }
    const std::array<int, 7>& dayOrder() const { return m_dayOrder; }
    const QSet<int>& weekdays() const { return m_weekdays; }

protected:
    void write() override;

private:
    friend class ItemEditorWindow;
    friend class ItemWindow;
    explicit AlarmEditorWindow(const WidgetContext& context);

    void toggleDay(int weekday);
    void showDays();

    static inline QHash<QUuid, AlarmEditorWindow*> open;

    QTimeEdit* m_time;
    QLineEdit* m_label;
    QLabel* m_note;
    std::array<QToolButton*, 7> m_dayButtons {};
    std::array<int, 7> m_dayOrder {};
    QSet<int> m_weekdays;
};

} // namespace pelvane
