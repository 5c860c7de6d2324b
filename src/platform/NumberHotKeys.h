#pragma once

#include <QList>
#include <QObject>

namespace pelvane {

// Control-Alt with a digit 1 to 9 of the main keyboard block, held for the whole screen: the keys
// reach this program whichever application is active, and no other program sees them.
class NumberHotKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Takes the keys of `numbers` (1 to 9), in addition to those already held. Gives the numbers
    // another program holds: each of those stays entirely untaken, the others are taken.
    virtual QList<int> grab(const QList<int>& numbers) = 0;
    // Lets go of every key held.
    virtual void releaseAll() = 0;

signals:
    // The key of `number` was pressed while held.
    void pressed(int number);
};

} // namespace pelvane
