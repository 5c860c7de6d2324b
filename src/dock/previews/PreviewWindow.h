#pragma once

#include <QImage>
#include <QString>

namespace pelvane {

// One window of the previewed application, as its card shows it.
struct PreviewWindow {
    // Its place among the application's standard windows in this load, from 0.
    int id = 0;
    // The window's title; the application's name when the window has none.
    QString title;
    bool isMinimized = false;
    // The fresh picture or the last one kept for the window; null when there is neither.
    QImage image;
    // The window system's id of the window, through which it is brought forward.
    quint64 window = 0;
};

} // namespace pelvane
