/*
 * Sends each write to the model by item id, through a weak pointer checked at the time of writing.
 */
#include "widgets/host/WidgetSettingWriter.h"

#include "core/widgets/WidgetStyle.h"
#include "model/DockModel.h"
#include "widgets/kit/WidgetContext.h"

#include <utility>

namespace pelvane {

WidgetSettingWriter::WidgetSettingWriter(const WidgetContext& context)
    : WidgetSettingWriter(context.model, context.item.id)
{ }

WidgetSettingWriter::WidgetSettingWriter(DockModel* model, const QUuid& itemID)
    : m_model(model)
    , m_itemID(itemID)
{ }

DockModel* WidgetSettingWriter::model() const
{
    return m_model;
}

void WidgetSettingWriter::write(std::optional<QString> value, const QString& key) const
{
    if (m_model)
        m_model->setSetting(std::move(value), key, m_itemID);
}

std::function<void()> WidgetSettingWriter::writing(std::optional<QString> value, const QString& key) const
{
    // Captures a copy of the writer, not `this`, so the action may run after the writer is gone.
    return [writer = *this, value = std::move(value), key] { writer.write(value, key); };
}

void WidgetSettingWriter::writeStyle(const QString& styleID) const
{
    // Two separate writes: the model gets the style first, then the removal of the old size.
    write(styleID, WidgetStyle::settingKey);
    write(std::nullopt, WidgetStyle::legacySizeKey);
}

} // namespace pelvane
