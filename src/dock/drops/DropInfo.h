#pragma once

#include <QList>
#include <QUrl>

#include <functional>

class QDropEvent;
class QMimeData;
class QObject;

namespace pelvane {

class DockModel;

// What a drop, or a drag passing over a view, brings: its data and, for a drag that started in
// this program, the object that started it.
struct DropInfo {
    const QMimeData* mimeData = nullptr;
    // Null for drags from other programs.
    const QObject* source = nullptr;

    static DropInfo from(const QDropEvent& event);

    // The drop holds at least one URL (a file, a folder, an application or a web link).
    bool hasURLs() const;
    // The drop holds text.
    bool hasText() const;
};

// True when the drop is a pinned item being dragged along the bar: an item drag is running
// (DockModel::draggingID), this very drag is it (the program's own item data naming that item,
// started by the model's bar) and it carries no URL.
bool isReordering(const DockModel& model, const DropInfo& info);

// Hands the drop's URLs to `then`, one URL per call, in the drop's order; true when the drop held
// any.
bool loadDroppedURLs(const DropInfo& info, const std::function<void(const QList<QUrl>&)>& then);

} // namespace pelvane
