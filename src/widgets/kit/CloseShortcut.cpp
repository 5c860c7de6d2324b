/*
 * Binds a window's close() to the platform's Close keys plus two fixed ones.
 */
#include "widgets/kit/CloseShortcut.h"

#include <QWidget>

namespace pelvane {

CloseShortcut::CloseShortcut(QWidget* window)
    : QShortcut(QKeySequence::Close, window)
{
    QList<QKeySequence> keys = this->keys();
    // The platform's list may already hold one of these, so duplicates are left out.
    for (const QKeySequence& more : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
        if (!keys.contains(more))
            keys << more;
    }
    setKeys(keys);
    connect(this, &QShortcut::activated, window, &QWidget::close);
}

} // namespace pelvane
