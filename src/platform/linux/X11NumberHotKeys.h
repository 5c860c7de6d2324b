#pragma once

#include "platform/NumberHotKeys.h"

#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>

#include <optional>

namespace pelvane {

class X11Connection;

// The number keys as passive key grabs on the root window, on the application's own connection; the
// presses are taken out of Qt's event stream. The digit row is found by its place on the keyboard
// (key codes 10 to 18), not by what it types, so the keys stay where they are in every keyboard
// layout. Each key is grabbed with and without Caps Lock and Num Lock, which change nothing here.
// Without an X server nothing is ever held.
class X11NumberHotKeys final : public NumberHotKeys, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11NumberHotKeys(QObject* parent = nullptr);
    ~X11NumberHotKeys() override;

    QList<int> grab(const QList<int>& numbers) override;
    void releaseAll() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        int number;
        uint16_t modifiers;
    };
    // The modifier that holds Num_Lock on the current keyboard map; none when no modifier does.
    uint16_t numLockModifier();
    bool holds(int number) const;

    X11Connection* m_x11;
    QList<Grab> m_grabs;
    // Looked up once and again after the keyboard map changed.
    std::optional<uint16_t> m_numLock;
    // The Num Lock modifier the held keys were grabbed with.
    uint16_t m_heldNumLock = 0;
};

} // namespace pelvane
