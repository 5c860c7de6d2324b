// A plain X window in a process of its own, for the X11 tests that need another application's window.
//   pelvane_test_window X Y WIDTH HEIGHT [dialog]
//   pelvane_test_window X Y WIDTH HEIGHT panel left|right|top|bottom
// Prints the window's id once it is mapped, then stays until it is ended. A panel is a dock window, as a
// desktop's task bar is, that reserves the band from the root window's edge `side` to its own far
// side, along its own length.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s x y width height [dialog | panel left|right|top|bottom]\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    const bool dialog = argc > 5 && std::strcmp(argv[5], "dialog") == 0;
    const bool panel = argc > 6 && std::strcmp(argv[5], "panel") == 0;
    const char* side = panel ? argv[6] : "";

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    xcb_screen_t* screen = screens.data;
    xcb_ewmh_connection_t ewmh;
    if (!xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(c, &ewmh), nullptr))
        return 1;

    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x), int16_t(y), uint16_t(width),
        uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
        XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_size_hints_t hints {};
    xcb_icccm_size_hints_set_position(&hints, 1, x, y);
    xcb_icccm_size_hints_set_size(&hints, 1, width, height);
    xcb_icccm_set_wm_normal_hints(c, window, &hints);
    const char wmClass[] = "pelvane-test-window\0PelvaneTestWindow";
    xcb_icccm_set_wm_class(c, window, sizeof wmClass, wmClass);
    xcb_ewmh_set_wm_pid(&ewmh, window, uint32_t(getpid()));
    xcb_atom_t type = dialog ? ewmh._NET_WM_WINDOW_TYPE_DIALOG
        : panel              ? ewmh._NET_WM_WINDOW_TYPE_DOCK
                             : ewmh._NET_WM_WINDOW_TYPE_NORMAL;
    xcb_ewmh_set_wm_window_type(&ewmh, window, 1, &type);
    if (panel) {
        xcb_ewmh_wm_strut_partial_t strut {};
        const uint32_t rootWidth = screen->width_in_pixels;
        const uint32_t rootHeight = screen->height_in_pixels;
        if (std::strcmp(side, "left") == 0) {
            strut.left = uint32_t(x + width);
            strut.left_start_y = uint32_t(y);
            strut.left_end_y = uint32_t(y + height - 1);
        } else if (std::strcmp(side, "right") == 0) {
            strut.right = rootWidth - uint32_t(x);
            strut.right_start_y = uint32_t(y);
            strut.right_end_y = uint32_t(y + height - 1);
        } else if (std::strcmp(side, "top") == 0) {
            strut.top = uint32_t(y + height);
            strut.top_start_x = uint32_t(x);
            strut.top_end_x = uint32_t(x + width - 1);
        } else {
            strut.bottom = rootHeight - uint32_t(y);
            strut.bottom_start_x = uint32_t(x);
            strut.bottom_end_x = uint32_t(x + width - 1);
        }
        xcb_ewmh_set_wm_strut_partial(&ewmh, window, strut);
        xcb_ewmh_set_wm_strut(&ewmh, window, strut.left, strut.right, strut.top, strut.bottom);
    }
    xcb_map_window(c, window);
    xcb_flush(c);

    bool announced = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if (!announced && (event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            std::printf("%u\n", unsigned(window));
            std::fflush(stdout);
            announced = true;
        }
        std::free(event);
    }
    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(c);
    return 0;
}
