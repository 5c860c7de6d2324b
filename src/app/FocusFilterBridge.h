#pragma once

#include "dock/model/DockModel.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

#include <optional>

namespace pelvane {

// Where a Focus filter of the desktop switches the Dock. Not built yet: it is handed the model and
// switches nothing so far.
class FocusFilterBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The model it switches, held weakly.
    DockModel* model() const { return m_model; }
    void setModel(DockModel* model) { m_model = model; }

    // Switches to the Dock with this id when a Focus turns on, or back when it turns off (none).
    virtual void apply(const std::optional<QUuid>& profileID);

private:
    QPointer<DockModel> m_model;
};

} // namespace pelvane
