#pragma once

#include <QObject>

namespace pelvane {

// Escape and Control-W held for the program while one of its panels is open but does not have the
// keyboard, so that they close it whichever window is active. Only those keys, with or without
// Num Lock; Escape also with Caps Lock, Control-W never with Caps Lock or Shift.
class CloseKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Takes the keys; false when the system refused them (another program holds them).
    virtual bool grab() = 0;
    // Lets go of the keys; harmless when they are not held.
    virtual void release() = 0;

signals:
    // One of the keys was pressed while held.
    void pressed();
};

} // namespace pelvane
