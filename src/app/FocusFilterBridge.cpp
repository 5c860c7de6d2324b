/*
 * Switches the model's active Dock when a Focus filter asks and keeps the Dock to return to in the
 * defaults. A call to apply() with an id saves the active Dock, unless one is saved already, then
 * switches; a call without an id takes the saved one out and switches back. Without a model,
 * nothing is read or written and the lists are empty.
 */
#include "app/FocusFilterBridge.h"

#include "platform/UserDefaults.h"

namespace pelvane {

FocusFilterBridge::FocusFilterBridge(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{ }

QList<DockProfileEntity> FocusFilterBridge::profiles() const
{
    QList<DockProfileEntity> result;
    if (!m_model)
        return result;
    for (const DockProfile& profile : m_model->layout().profiles())
        result.append({profile.id, profile.name});
    return result;
}

QList<DockProfileEntity> FocusFilterBridge::entities(const QList<QUuid>& ids) const
{
    QList<DockProfileEntity> result = profiles();
    result.removeIf([&](const DockProfileEntity& entity) { return !ids.contains(entity.id); });
    return result;
}

void FocusFilterBridge::apply(const std::optional<QUuid>& profileID)
{
    if (!m_model)
        return;
    if (profileID) {
        // Nested or successive Focus switches remember the Dock from before the first one.
        const std::optional<QVariant> previous = m_defaults.value(previousProfileKey);
        // With A active, apply(B) then apply(C) leaves A saved. A saved value that is not text
        // counts as none and is overwritten.
        if (!previous || previous->typeId() != QMetaType::QString)
            m_defaults.setValue(previousProfileKey,
                m_model->layout().activeProfileID().toString(QUuid::WithoutBraces).toUpper());
        m_model->switchProfile(*profileID);
        return;
    }
    const std::optional<QVariant> previous = m_defaults.value(previousProfileKey);
    if (!previous || previous->typeId() != QMetaType::QString)
        return;
    // Text that is no id stays where it is.
    const QUuid id = QUuid::fromString(previous->toString());
    if (id.isNull())
        return;
    m_defaults.removeValue(previousProfileKey);
    m_model->switchProfile(id);
}

} // namespace pelvane
