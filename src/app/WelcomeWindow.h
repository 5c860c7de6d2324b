#pragma once

#include "model/DockModel.h"

#include <QObject>
#include <QPointer>

namespace pelvane {

// The window that guides the user through the first start. Not built yet: it is handed the model
// and asked to show at the first start, and shows nothing so far (nor marks the welcome as seen, so
// that the real window still greets the user once it exists).
class WelcomeWindow : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The model the window works on, held weakly.
    DockModel* model() const { return m_model; }
    void setModel(DockModel* model) { m_model = model; }

    // Brings the welcome window to the front.
    virtual void show();

private:
    QPointer<DockModel> m_model;
};

} // namespace pelvane
