#pragma once

#include "widgets/host/WidgetView.h"
#include "widgets/kit/DockBackdrop.h"

#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <functional>

namespace pelvane {

// Shows `view` on a frame of the bar's colour (a bar tile at its context's size), runs `before`,
// waits `settle` for its motion, saves what the screen shows of it to `path` and takes the view out of
// the frame again: the caller keeps it.
inline void shootOnBar(QWidget* view, const QString& path, std::chrono::milliseconds settle,
    const std::function<void()>& before = {})
{
    QWidget frame;
    frame.setWindowFlag(Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* backdrop = new DockBackdrop(DockMaterial::glass, 18, &frame);
    backdrop->lower();
    if (auto* tile = dynamic_cast<WidgetView*>(view))
        tile->setFixedSize(tile->context().size.toSize());
    layout->addWidget(view);
    frame.adjustSize();
    frame.move(40, 40);
    frame.show();
    backdrop->setGeometry(frame.rect());
    // A shot of a frame the screen never showed would be a shot of whatever lay there before.
    if (!QTest::qWaitForWindowExposed(&frame)) {
        qWarning("%s: the frame was never shown on the screen", qPrintable(path));
        view->setParent(nullptr);
        return;
    }
    if (before)
        before();
    QTest::qWait(int(settle.count()));
    const QPixmap shot = frame.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    shot.save(path);
    frame.hide();
    view->setParent(nullptr);
}

} // namespace pelvane
