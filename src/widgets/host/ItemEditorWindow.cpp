/*
 * Lays the form above the two buttons in the constructor, whose rows a derived editor can add only
 * afterwards. The first show therefore reads them back to set the Tab order and the focus, and
 * rows added later take no part in that. A click on Save runs through save() to the virtual
 * startSave(), while Cancel goes straight to reject() and leaves write() uncalled.
 */
#include "widgets/host/ItemEditorWindow.h"

#include "core/Texts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace pelvane {

ItemEditorWindow::ItemEditorWindow(WidgetContext context, const QString& title, QSize size)
    : ItemWindow(std::move(context), title, size)
    , m_form(new QFormLayout)
    , m_save(new QPushButton(Text::localized("Save")))
    , m_cancel(new QPushButton(Text::localized("Cancel")))
{
    QPushButton* cancel = m_cancel;
    QPushButton* save = m_save;
    // A dialog's auto-default button becomes the default while it has the focus. Turning that off
    // keeps Return on Save even when Tab has reached Cancel.
    cancel->setAutoDefault(false);
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &ItemEditorWindow::save);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addStretch();
    layout->addLayout(buttons);
}

void ItemEditorWindow::showEvent(QShowEvent* event)
{
    ItemWindow::showEvent(event);
    // Once: a window brought forward again keeps the focus where the user left it.
    if (!m_tookTyping) {
        m_tookTyping = true;
        takeTyping();
    }
}

void ItemEditorWindow::takeTyping()
{
    QList<QWidget*> order;
    // Goes down into nested layouts, but not into a widget's own children; spacers are neither
    // widget nor layout and add nothing.
    const std::function<void(QLayoutItem*)> collect = [&](QLayoutItem* item) {
        if (!item)
            return;
        if (QWidget* widget = item->widget()) {
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget;
        } else if (QLayout* inner = item->layout()) {
            for (int i = 0; i < inner->count(); ++i)
                collect(inner->itemAt(i));
        }
    };
    for (int row = 0; row < m_form->rowCount(); ++row) {
        // Asking for a role the row lacks gives null, which collect skips.
        for (const auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
            collect(m_form->itemAt(row, role));
    }
    order << m_cancel << m_save;
    // Links neighbours pairwise: fields A and B give A to B, B to Cancel, Cancel to Save.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    // A plain text field, not the one inside a time or date field.
    for (QWidget* widget : order) {
        if (qobject_cast<QLineEdit*>(widget) && widget->isEnabled()) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // With no enabled text field the first in Tab order takes the focus, which is Cancel when the
    // form is empty.
    if (!order.isEmpty())
        order.first()->setFocus(Qt::OtherFocusReason);
}

void ItemEditorWindow::save()
{
    startSave();
}

void ItemEditorWindow::startSave()
{
    // Writing comes first because accept() emits finished, on which the window is forgotten and
    // set to delete itself.
    write();
    accept();
}

} // namespace pelvane
