#include "widgets/host/ItemEditorWindow.h"

#include "core/Texts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace pelvane {

ItemEditorWindow::ItemEditorWindow(WidgetContext context, const QString& title, QSize size)
    : ItemWindow(std::move(context), title, size)
    , m_form(new QFormLayout)
    , m_save(new QPushButton(Text::localized("Save")))
{
    auto* cancel = new QPushButton(Text::localized("Cancel"));
    QPushButton* save = m_save;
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

void ItemEditorWindow::save()
{
    startSave();
}

void ItemEditorWindow::startSave()
{
    write();
    accept();
}

} // namespace pelvane
