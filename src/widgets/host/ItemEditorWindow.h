#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QDialog>
#include <QHash>
#include <QUuid>

class QBoxLayout;
class QFormLayout;
class QPushButton;

namespace pelvane {

class Foreground;

// A small window in which one widget item's options are edited (the alarm's, the countdown's): a
// form over "Cancel" and "Save". At most one per item is open; showing it again only brings it to
// the front. While it is open it counts once in the application's foreground counter. Save writes
// and closes; Cancel, the Escape key and the close button close without writing. The editor deletes
// itself once closed.
class ItemEditorWindow : public QDialog {
    Q_OBJECT
public:
    const QUuid& itemID() const { return m_context.item.id; }
    // The context as it was when the editor opened; its writes go to this model and item.
    const WidgetContext& context() const { return m_context; }

    // Saves the form: by default writes it to the item's settings and closes.
    void save();

protected:
    // `open` is the kind's map of open editors, `make` makes a new editor for the context.
    template <typename Editor>
    static Editor* showEditor(QHash<QUuid, Editor*>& open, const WidgetContext& context)
    {
        if (!context.model)
            return nullptr;
        Editor* editor = open.value(context.item.id);
        if (!editor) {
            editor = new Editor(context);
            open.insert(context.item.id, editor);
            editor->opened([&open, id = context.item.id] { open.remove(id); });
        }
        editor->bringForward();
        return editor;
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

private:
    // Counts the window in the foreground counter and arranges to forget it with `forget` when it
    // closes, however it closes.
    void opened(std::function<void()> forget);
    void bringForward();

    WidgetContext m_context;
    QFormLayout* m_form;
    QPushButton* m_save;
};

} // namespace pelvane
