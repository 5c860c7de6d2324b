#pragma once

#include "platform/Trash.h"

#include <QStringList>

namespace pelvane {

// A Trash whose state a test sets. Emptying and recycling are recorded and change nothing, as the
// real emptying finishes later on a thread of its own; a test marks the Trash empty when it wants.
class FakeTrash final : public Trash {
public:
    QString folder = QStringLiteral("/home/user/.local/share/Trash/files");
    bool full = false;
    bool recycleResult = true;

    int emptyRequests = 0;
    int locationsMade = 0;
    QStringList recycled;

    QString location() const override { return folder; }
    bool makeLocation() override
    {
        ++locationsMade;
        return true;
    }
    bool isFull() const override { return full; }
    void empty() override { ++emptyRequests; }

    bool recycle(const QString& path) override
    {
        recycled << path;
        return recycleResult;
    }
    void watch(std::function<void()> onChange) override { watcher = std::move(onChange); }

    // Tells the watcher, as the system does after a change.
    void announceChange()
    {
        if (watcher)
            watcher();
    }
    std::function<void()> watcher;
};

} // namespace pelvane
