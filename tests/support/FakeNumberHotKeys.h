#pragma once

#include "platform/NumberHotKeys.h"

#include <QSet>

namespace pelvane {

// Number keys a test presses; the numbers in `heldElsewhere` belong to another program.
class FakeNumberHotKeys final : public NumberHotKeys {
public:
    QSet<int> held;
    QSet<int> heldElsewhere;

    QList<int> grab(const QList<int>& numbers) override
    {
        QList<int> refused;
        for (int number : numbers) {
            if (heldElsewhere.contains(number))
                refused.append(number);
            else
                held.insert(number);
        }
        return refused;
    }
    void releaseAll() override { held.clear(); }

    // A press reaches the program only through a key it holds.
    void press(int number)
    {
        if (held.contains(number))
            emit pressed(number);
    }
};

} // namespace pelvane
