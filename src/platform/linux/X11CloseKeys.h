#pragma once

#include "platform/CloseKeys.h"

#include <xcb/xcb.h>

namespace pelvane {

class X11EventStream;

// Escape and Control-W as passive grabs on the root window, through a connection of their own.
class X11CloseKeys final : public CloseKeys {
    Q_OBJECT
public:
    explicit X11CloseKeys(QObject* parent = nullptr);
    ~X11CloseKeys() override;

    bool grab() override;
    void release() override;

private:
    struct Grab {
        xcb_keycode_t key;
        uint16_t modifiers;
    };
    QList<Grab> grabs() const;

    X11EventStream* m_events;
    bool m_held = false;
};

} // namespace pelvane
