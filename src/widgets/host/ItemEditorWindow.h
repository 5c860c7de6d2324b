#pragma once

#include "widgets/host/ItemWindow.h"

class QFormLayout;

namespace pelvane {

// A small window in which one widget item's options are edited (the alarm's, the countdown's): a
// form over "Cancel" and "Save", one per item as every item window. Save writes and closes; Cancel,
// the Escape key and the close button close without writing.
class ItemEditorWindow : public ItemWindow {
    Q_OBJECT
public:
    // Writes the form to the item's settings and closes.
    void save();

protected:
    template <typename Editor>
    static Editor* showEditor(QHash<QUuid, Editor*>& open, const WidgetContext& context)
    {
        return showWindow(open, context);
    }

    ItemEditorWindow(WidgetContext context, const QString& title, QSize size);

    // The form's rows go here, above the buttons.
    QFormLayout& form() const { return *m_form; }
    // Writes the form's values to the item's settings.
    virtual void write() = 0;

private:
    QFormLayout* m_form;
};

} // namespace pelvane
