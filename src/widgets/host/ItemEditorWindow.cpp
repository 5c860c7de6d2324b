#include "widgets/host/ItemEditorWindow.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/Foreground.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

namespace pelvane {

ItemEditorWindow::ItemEditorWindow(WidgetContext context, const QString& title, QSize size)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(std::move(context))
    , m_form(new QFormLayout)
    , m_save(new QPushButton(Text::localized("Save")))
{
    setWindowTitle(title);
    setFixedSize(size);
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

void ItemEditorWindow::opened(std::function<void()> forget)
{
    Foreground& foreground = m_context.model->foreground();
    // Every way of closing (Save, Cancel, Escape, the close button) ends in done(), which emits
    // finished once per close; the editor is gone after the first.
    connect(this, &QDialog::finished, this, [this, &foreground, forget = std::move(forget)] {
        disconnect(this, &QDialog::finished, this, nullptr);
        forget();
        foreground.leave();
        deleteLater();
    });
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    foreground.enter();
}

void ItemEditorWindow::bringForward()
{
    show();
    raise();
    // The Dock's bar takes no focus; the window asks the window manager for it at the time of the
    // click that opened it.
    activateWindow();
}

} // namespace pelvane
