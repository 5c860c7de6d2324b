#pragma once

#include <xcb/xcb.h>

#include <optional>

namespace pelvane {

// Selects XInput 2 raw events (`mask`, of XCB_INPUT_XI_EVENT_MASK_RAW_*) of every master device on
// `root`: the server then sends them whichever window the input goes to, also during grabs. Gives
// the extension's opcode, by which the events are told apart; none without XInput 2.2 or when the
// server refused.
std::optional<uint8_t> selectRawInput(xcb_connection_t* connection, xcb_window_t root, uint32_t mask);

} // namespace pelvane
