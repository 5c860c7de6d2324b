/*
 * Builds a settings panel for choosing one reminder list, kept as the "list" setting of the
 * context's item. The picker works through two lambdas: one reads the setting, the other writes it
 * to the model. Changes of access, of the lists or of the context all lead to refresh(), which
 * decides which row shows and brings the picker's entries up to date.
 */
#include "widgets/calendar/RemindersCustomize.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/kit/CustomizeRow.h"
#include "widgets/kit/CustomizeSection.h"

#include <QVBoxLayout>

namespace pelvane {

RemindersCustomize::RemindersCustomize(WidgetContext context, QWidget* parent)
    : RemindersCustomize(std::move(context), EventStoreService::shared(), parent)
{ }

// The picker's initialiser calls options(), which reads m_service, so m_service has to stay
// declared before m_picker in the class.
RemindersCustomize::RemindersCustomize(WidgetContext context, EventStoreService* service, QWidget* parent)
    : CustomizeView(std::move(context), parent)
    , m_service(service)
    , m_section(new CustomizeSection(Text::localized("Reminders")))
    , m_picker(new CustomizePicker<QString>(Text::localized("List"), options(),
          {[this] {
               // The model may have moved on since this page last had its context.
               const WidgetContext& c = this->context();
               // An item found in the model settles the answer, even if it has no "list" entry.
               // The context's own setting counts only without a model or when the item is not in
               // its layout.
               if (c.model) {
                   if (const std::optional<DockItem> item = c.model->layout().findItem(c.item.id))
                       return item->settings.value(QStringLiteral("list"));
               }
               // A missing setting gives an empty string, the value options() assigns to "All
               // Lists", so that entry is the one ticked.
               return c.setting(QStringLiteral("list")).value_or(QString());
           },
              [this](const QString& value) {
                  // Without a model the pick is dropped. The empty value of "All Lists" is passed
                  // on as no value at all, not as an empty string.
                  if (DockModel* model = this->context().model)
                      model->setSetting(value.isEmpty() ? std::nullopt : std::optional(value),
                          QStringLiteral("list"), this->context().item.id);
              }}))
    , m_accessRow(new CustomizeRow(EventStoreService::noServiceText(), nullptr))
{
    m_accessRow->setToolTip(EventStoreService::noServiceExplanation());
    m_section->addRow(m_picker);
    m_section->addRow(m_accessRow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_section);
    // The panel also works without a service. The QPointer becomes null if the service is deleted
    // later, which is why options() and refresh() test it again.
    if (m_service) {
        connect(m_service, &EventStoreService::reminderAccessChanged, this, &RemindersCustomize::refresh);
        connect(m_service, &EventStoreService::reminderListsChanged, this, &RemindersCustomize::refresh);
    }
    refresh();
}

QList<CustomizePicker<QString>::Option> RemindersCustomize::options() const
{
    QList<CustomizePicker<QString>::Option> result {{QString(), Text::localized("All Lists")}};
    if (m_service) {
        for (const EventStoreCalendar& list : m_service->reminderLists())
            result.append({list.id, list.title});
    }
    return result;
}

void RemindersCustomize::contextChanged()
{
    refresh();
}

void RemindersCustomize::refresh()
{
    const bool granted = m_service && m_service->reminderAccess() == EventStoreAccess::granted;
    m_picker->setVisible(granted);
    // Without a service just this row shows. While a service's access is neither granted nor
    // denied, both this row and the picker stay hidden.
    m_accessRow->setVisible(!m_service || m_service->reminderAccess() == EventStoreAccess::denied);
    const QList<CustomizePicker<QString>::Option> now = options();
    // The entries are replaced only when they differ; otherwise the picker is just refreshed, as
    // the stored setting may have changed under the same lists.
    if (now != m_picker->options())
        m_picker->setOptions(now);
    else
        m_picker->refresh();
}

} // namespace pelvane
