#include "platform/linux/X11NumberHotKeys.h"

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"

#include <QCoreApplication>
#include <xcb/xcb_keysyms.h>

#include <algorithm>

namespace pelvane {

namespace {

// The keys "1" to "9" of the digit row (AE01 to AE09), in the evdev and the xfree86 key code sets.
constexpr xcb_keycode_t keycodeOfOne = 10;
constexpr xcb_keysym_t numLockSym = 0xff7f;
constexpr int largestNumber = 9;
constexpr uint16_t controlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
// Shift, Lock, Control and Mod1 to Mod5: a key event's state also carries the pressed buttons and
// the keyboard group, which a grab does not look at either.
constexpr uint16_t keyModifiers = 0xff;

xcb_keycode_t keycodeOf(int number)
{
    return xcb_keycode_t(keycodeOfOne + number - 1);
}

// The modifier combinations a key is grabbed with: none, Caps Lock, Num Lock and both.
QList<uint16_t> lockVariants(uint16_t numLock)
{
    QList<uint16_t> variants;
    for (uint16_t lock : {uint16_t(0), uint16_t(XCB_MOD_MASK_LOCK)})
        for (uint16_t num : {uint16_t(0), numLock})
            if (!variants.contains(uint16_t(lock | num)))
                variants.append(uint16_t(lock | num));
    return variants;
}

} // namespace

X11NumberHotKeys::X11NumberHotKeys(QObject* parent)
    : NumberHotKeys(parent)
    , m_x11(X11Connection::shared())
{
    if (m_x11)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

X11NumberHotKeys::~X11NumberHotKeys()
{
    releaseAll();
    if (m_x11 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

uint16_t X11NumberHotKeys::numLockModifier()
{
    if (m_numLock)
        return *m_numLock;
    xcb_connection_t* c = m_x11->connection();
    uint16_t mask = 0;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    X11Reply<xcb_keycode_t> numLockKeys(symbols ? xcb_key_symbols_get_keycode(symbols, numLockSym) : nullptr);
    X11Reply<xcb_get_modifier_mapping_reply_t> map(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (numLockKeys && map) {
        const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(map.get());
        const int perModifier = map->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier)
            for (int i = 0; i < perModifier; ++i)
                for (const xcb_keycode_t* k = numLockKeys.get(); *k != XCB_NO_SYMBOL; ++k)
                    if (keys[modifier * perModifier + i] == *k)
                        mask |= uint16_t(1 << modifier);
    }
    if (symbols)
        xcb_key_symbols_free(symbols);
    m_numLock = mask;
    return mask;
}

QList<int> X11NumberHotKeys::grab(const QList<int>& numbers)
{
    if (!m_x11)
        return {};
    xcb_connection_t* c = m_x11->connection();
    const uint16_t numLock = numLockModifier();
    if (m_grabs.isEmpty())
        m_heldNumLock = numLock;
    const QList<uint16_t> variants = lockVariants(m_heldNumLock);

    // Every grab is sent before any answer is read: one round trip for all of them.
    struct Sent {
        Grab grab;
        xcb_void_cookie_t cookie;
    };
    QList<Sent> sent;
    for (int number : numbers) {
        if (number < 1 || number > largestNumber || holds(number))
            continue;
        for (uint16_t lock : variants) {
            const Grab g {number, uint16_t(controlAlt | lock)};
            sent.append({g,
                xcb_grab_key_checked(c, true, m_x11->root(), g.modifiers, keycodeOf(number),
                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)});
        }
    }
    QList<int> refused;
    for (const Sent& s : sent) {
        if (X11Reply<xcb_generic_error_t> error(xcb_request_check(c, s.cookie)); error) {
            if (!refused.contains(s.grab.number))
                refused.append(s.grab.number);
        } else {
            m_grabs.append(s.grab);
        }
    }
    // A number another program holds in any of its variants is let go in all of them: half a key
    // would work only while Caps Lock or Num Lock is in one state.
    if (!refused.isEmpty()) {
        for (const Grab& g : std::as_const(m_grabs))
            if (refused.contains(g.number))
                xcb_ungrab_key(c, keycodeOf(g.number), m_x11->root(), g.modifiers);
        m_grabs.removeIf([&](const Grab& g) { return refused.contains(g.number); });
        xcb_flush(c);
    }
    return refused;
}

void X11NumberHotKeys::releaseAll()
{
    if (!m_x11 || m_grabs.isEmpty())
        return;
    xcb_connection_t* c = m_x11->connection();
    for (const Grab& g : std::as_const(m_grabs))
        xcb_ungrab_key(c, keycodeOf(g.number), m_x11->root(), g.modifiers);
    m_grabs.clear();
    xcb_flush(c);
}

bool X11NumberHotKeys::holds(int number) const
{
    return std::ranges::any_of(m_grabs, [number](const Grab& g) { return g.number == number; });
}

bool X11NumberHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_MAPPING_NOTIFY:
        // Num Lock may sit on another modifier now; the keys held keep theirs until taken again.
        m_numLock.reset();
        return false;
    case XCB_KEY_PRESS: {
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
        const int number = press->detail - keycodeOfOne + 1;
        if (press->event != m_x11->root() || number < 1 || number > largestNumber || !holds(number))
            return false;
        const uint16_t locks = XCB_MOD_MASK_LOCK | m_heldNumLock;
        if ((press->state & keyModifiers & ~locks) != controlAlt)
            return false;
        emit pressed(number);
        return true;
    }
    default:
        return false;
    }
}

} // namespace pelvane
