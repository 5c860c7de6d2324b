// Windows of several applications in one process, as one program that shows two applications (an
// office suite's writer and spreadsheet) has them, for the X11 tests.
//   pelvane_test_class_windows CLASS...
// Shows an ordinary window of each WM_CLASS, titled by its class, and prints their ids once all are
// mapped; then stays until it is ended.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s class...\n", argv[0]);
        return 2;
    }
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

    std::vector<xcb_window_t> windows;
    for (int i = 1; i < argc; ++i) {
        const xcb_window_t window = xcb_generate_id(c);
        const int16_t x = int16_t(200 + 260 * (i - 1));
        const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, x, 200, 240, 160, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
            values);
        xcb_size_hints_t hints {};
        xcb_icccm_size_hints_set_position(&hints, 1, x, 200);
        xcb_icccm_size_hints_set_size(&hints, 1, 240, 160);
        xcb_icccm_set_wm_normal_hints(c, window, &hints);
        // The instance name, then the class name, each with its terminator.
        const std::string wmClass = std::string(argv[i]) + '\0' + argv[i] + '\0';
        xcb_icccm_set_wm_class(c, window, uint32_t(wmClass.size()), wmClass.data());
        xcb_ewmh_set_wm_name(&ewmh, window, uint32_t(std::strlen(argv[i])), argv[i]);
        xcb_ewmh_set_wm_pid(&ewmh, window, uint32_t(getpid()));
        xcb_atom_t type = ewmh._NET_WM_WINDOW_TYPE_NORMAL;
        xcb_ewmh_set_wm_window_type(&ewmh, window, 1, &type);
        xcb_map_window(c, window);
        windows.push_back(window);
    }
    xcb_flush(c);

    std::size_t mapped = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && ++mapped == windows.size()) {
            for (xcb_window_t window : windows)
                std::printf("%u\n", unsigned(window));
            std::fflush(stdout);
        }
        std::free(event);
    }
    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(c);
    return 0;
}
