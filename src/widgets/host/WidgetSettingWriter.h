#pragma once

#include <QPointer>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace pelvane {

class DockModel;
struct WidgetContext;

// Writes the options of one widget item for its menu entries and pages. The model is held weakly
// and the item is found by id at the time of writing, so an entry chosen after the model has gone,
// or one of a menu shown without a model (a picture), does nothing.
class WidgetSettingWriter {
public:
    explicit WidgetSettingWriter(const WidgetContext& context);
    WidgetSettingWriter(DockModel* model, const QUuid& itemID);

    // The model while it is there; none once it is gone or when there was none.
    DockModel* model() const;
    const QUuid& itemID() const { return m_itemID; }

    // Stores `value` under `key`, or removes the key for none.
    void write(std::optional<QString> value, const QString& key) const;
    // The same write, to be done later (a menu entry's action).
    std::function<void()> writing(std::optional<QString> value, const QString& key) const;
    // Stores the style the user picked, even when it is the kind's default, and removes the size
    // that items stored before styles existed, so the item keeps exactly the style picked.
    void writeStyle(const QString& styleID) const;

private:
    QPointer<DockModel> m_model;
    QUuid m_itemID;
};

} // namespace pelvane
