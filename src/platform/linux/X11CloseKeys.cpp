/*
 * Grabs Escape and Control-W on the root window, so that their presses arrive here whichever
 * window has the keyboard, and emits pressed() for them. grab() requests each key and modifier
 * pair that grabs() lists and keeps them only if the server grants them all; release() works the
 * list out anew to ungrab it. m_held ties the parts together: without it presses are ignored and
 * release() does nothing.
 */
#include "platform/linux/X11CloseKeys.h"

#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Keycodes.h"
#include "platform/linux/X11Reply.h"

#include <QList>

namespace pelvane {

namespace {

constexpr xcb_keysym_t wSym = 0x0077;
// Num Lock is Mod2 on every common keyboard map.
constexpr uint16_t numLock = XCB_MOD_MASK_2;

} // namespace

X11CloseKeys::X11CloseKeys(QObject* parent)
    : CloseKeys(parent)
    , m_events(new X11EventStream(this))
{
    m_events->start([this](const xcb_generic_event_t& event) {
        if ((event.response_type & 0x7f) == XCB_KEY_PRESS && m_held)
            emit pressed();
    });
}

X11CloseKeys::~X11CloseKeys()
{
    release();
}

QList<X11CloseKeys::Grab> X11CloseKeys::grabs() const
{
    xcb_connection_t* c = m_events->connection();
    const xcb_keycode_t escape = keycodeOf(c, escapeKeysym);
    const xcb_keycode_t w = keycodeOf(c, wSym);
    // A passive grab matches the modifier state exactly, so each lock state needs its own entry:
    // with both keys mapped, Escape gives 2 x 2 = 4 and Control-W 2, six in all. A key without a
    // keycode adds none.
    QList<Grab> result;
    if (escape)
        for (uint16_t lock : {uint16_t(0), uint16_t(XCB_MOD_MASK_LOCK)})
            for (uint16_t num : {uint16_t(0), numLock})
                result.append({escape, uint16_t(lock | num)});
    // Never with Caps Lock or Shift: those are other keys.
    if (w)
        for (uint16_t num : {uint16_t(0), numLock})
            result.append({w, uint16_t(XCB_MOD_MASK_CONTROL | num)});
    return result;
}

bool X11CloseKeys::grab()
{
    if (!m_events->isOpen())
        return false;
    release();
    xcb_connection_t* c = m_events->connection();
    const QList<Grab> keys = grabs();
    QList<xcb_void_cookie_t> cookies;
    for (const Grab& g : keys)
        cookies.append(xcb_grab_key_checked(
            c, true, m_events->root(), g.modifiers, g.key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool ok = !keys.isEmpty();
    for (const xcb_void_cookie_t& cookie : cookies)
        if (X11Reply<xcb_generic_error_t> error(xcb_request_check(c, cookie)); error)
            ok = false;
    // Set even after a refusal, because release() returns early without it and the grabs that did
    // succeed would stay.
    m_held = true;
    if (!ok)
        release();
    return ok;
}

void X11CloseKeys::release()
{
    if (!m_held || !m_events->isOpen())
        return;
    m_held = false;
    xcb_connection_t* c = m_events->connection();
    for (const Grab& g : grabs())
        xcb_ungrab_key(c, g.key, m_events->root(), g.modifiers);
    xcb_flush(c);
}

} // namespace pelvane
