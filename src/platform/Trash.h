#pragma once

#include <QString>

#include <functional>

namespace pelvane {

// The user's Trash: where it is, whether it holds anything, emptying it and moving files into it.
class Trash {
public:
    virtual ~Trash() = default;

    // The folder that shows what the Trash holds.
    virtual QString location() const = 0;
    // Makes that folder when the Trash has never been used, so that it can be shown. False when it
    // is missing and could not be made.
    virtual bool makeLocation() = 0;
    // Whether it holds any entry other than a ".DS_Store" file.
    virtual bool isFull() const = 0;
    // Deletes everything in it, for good, away from the calling thread; returns at once. A request
    // made while emptying is under way joins it instead of starting another.
    virtual void empty() = 0;
    // Moves the file or folder at `path` into the Trash. False when it could not be moved.
    virtual bool recycle(const QString& path) = 0;
    // Calls `onChange` on this thread whenever what the Trash holds may have changed, told by the
    // system rather than found by looking again; a later call replaces the earlier, an empty one ends it.
    virtual void watch(std::function<void()> onChange) = 0;
};

} // namespace pelvane
