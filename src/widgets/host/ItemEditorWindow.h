#pragma once

#include "widgets/host/ItemWindow.h"

class QFormLayout;
class QPushButton;

namespace pelvane {

// A small window in which one widget item's options are edited (the alarm's, the countdown's): a
// form over "Cancel" and "Save", one per item as every item window. Save writes and closes; Cancel,
// the Escape key and the close button close without writing. It opens with its first text field
// taking the typing; Tab goes through the form in reading order and then to the buttons, and Return
// saves.
class ItemEditorWindow : public ItemWindow {
    Q_OBJECT
public:
    // Saves the form: by default writes it to the item's settings and closes.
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
    // Begins a save. The default writes and closes at once; an editor that must check the form first
    // (over the network, say) overrides it and writes and closes once the check has passed.
    virtual void startSave();
    QPushButton& saveButton() const { return *m_save; }

    void showEvent(QShowEvent* event) override;

private:
    // Orders Tab through the form, then the buttons, and puts the focus in the first text field.
    void takeTyping();

    QFormLayout* m_form;
    QPushButton* m_save;
    QPushButton* m_cancel;
    bool m_tookTyping = false;
};

} // namespace pelvane
