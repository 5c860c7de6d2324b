#pragma once

#include "widgets/host/CustomizeView.h"
#include "widgets/kit/CustomizePicker.h"

#include <QPointer>

namespace pelvane {

class CustomizeRow;
class CustomizeSection;
class EventStoreService;

// The reminders widget's panel on its customize page: the section "Reminders" with the picker
// "List" ("All Lists", then the service's lists, following them as they change) or, without the
// desktop's calendar service, the row "No calendar service". A pick writes "list" every time; "All
// Lists" removes it. A stored list that no longer exists ticks no entry.
class RemindersCustomize final : public CustomizeView {
    Q_OBJECT
public:
    // Reads the application's service, or the one given.
    explicit RemindersCustomize(WidgetContext context, QWidget* parent = nullptr);
    RemindersCustomize(WidgetContext context, EventStoreService* service, QWidget* parent = nullptr);

    CustomizeSection* section() const { return m_section; }
    CustomizePicker<QString>* listPicker() const { return m_picker; }
    CustomizeRow* accessRow() const { return m_accessRow; }

protected:
    void contextChanged() override;

private:
    QList<CustomizePicker<QString>::Option> options() const;
    void refresh();

    QPointer<EventStoreService> m_service;
    CustomizeSection* m_section;
    CustomizePicker<QString>* m_picker;
    CustomizeRow* m_accessRow;
};

} // namespace pelvane
