// A plain X window in a process of its own, for the X11 tests that need another application's window.
//   pelvane_test_window X Y WIDTH HEIGHT [dialog | desktop]
//   pelvane_test_window X Y WIDTH HEIGHT panel left|right|top|bottom [THICKNESS]
// Prints the window's id once it is mapped, then stays until it is ended. A desktop window lies below
// every other and stays where it is whatever band a panel reserves, as a file manager's desktop. A
// panel is a dock window, as a desktop's task bar is, that reserves the band from the root window's edge
// `side` to its own far side, along its own length. Given a second thickness, a panel reloads itself on
// SIGUSR1 as some task bars reload their settings: it destroys its window and makes it again under the
// same id, the other thickness across its side (its outer side staying at the edge), and prints the id
// again once that window is mapped.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

namespace {

int reloadPipe[2] = {-1, -1};

void askReload(int)
{
    const char wake = 0;
    [[maybe_unused]] const ssize_t written = write(reloadPipe[1], &wake, 1);
}

struct Geometry {
    int x, y, width, height;
};

// The same geometry, `thickness` across its side, its outer side where it was.
Geometry withThickness(Geometry g, const char* side, int thickness)
{
    if (std::strcmp(side, "left") == 0) {
        g.width = thickness;
    } else if (std::strcmp(side, "right") == 0) {
        g.x += g.width - thickness;
        g.width = thickness;
    } else if (std::strcmp(side, "top") == 0) {
        g.height = thickness;
    } else {
        g.y += g.height - thickness;
        g.height = thickness;
    }
    return g;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr,
            "usage: %s x y width height [dialog | desktop | panel left|right|top|bottom [thickness]]\n",
            argv[0]);
        return 2;
    }
    const Geometry first {std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    const bool dialog = argc > 5 && std::strcmp(argv[5], "dialog") == 0;
    const bool desktop = argc > 5 && std::strcmp(argv[5], "desktop") == 0;
    const bool panel = argc > 6 && std::strcmp(argv[5], "panel") == 0;
    const char* side = panel ? argv[6] : "";
    const bool reloads = panel && argc > 7;
    const int otherThickness = reloads ? std::atoi(argv[7]) : 0;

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
    // Made under `window` at `g`, and mapped.
    const auto make = [&](const Geometry& g) {
        const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(g.x), int16_t(g.y),
            uint16_t(g.width), uint16_t(g.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
            XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_size_hints_t hints {};
        xcb_icccm_size_hints_set_position(&hints, 1, g.x, g.y);
        xcb_icccm_size_hints_set_size(&hints, 1, g.width, g.height);
        xcb_icccm_set_wm_normal_hints(c, window, &hints);
        const char wmClass[] = "pelvane-test-window\0PelvaneTestWindow";
        xcb_icccm_set_wm_class(c, window, sizeof wmClass, wmClass);
        xcb_ewmh_set_wm_pid(&ewmh, window, uint32_t(getpid()));
        xcb_atom_t type = dialog ? ewmh._NET_WM_WINDOW_TYPE_DIALOG
            : desktop            ? ewmh._NET_WM_WINDOW_TYPE_DESKTOP
            : panel              ? ewmh._NET_WM_WINDOW_TYPE_DOCK
                                 : ewmh._NET_WM_WINDOW_TYPE_NORMAL;
        xcb_ewmh_set_wm_window_type(&ewmh, window, 1, &type);
        if (panel) {
            xcb_ewmh_wm_strut_partial_t strut {};
            const uint32_t rootWidth = screen->width_in_pixels;
            const uint32_t rootHeight = screen->height_in_pixels;
            if (std::strcmp(side, "left") == 0) {
                strut.left = uint32_t(g.x + g.width);
                strut.left_start_y = uint32_t(g.y);
                strut.left_end_y = uint32_t(g.y + g.height - 1);
            } else if (std::strcmp(side, "right") == 0) {
                strut.right = rootWidth - uint32_t(g.x);
                strut.right_start_y = uint32_t(g.y);
                strut.right_end_y = uint32_t(g.y + g.height - 1);
            } else if (std::strcmp(side, "top") == 0) {
                strut.top = uint32_t(g.y + g.height);
                strut.top_start_x = uint32_t(g.x);
                strut.top_end_x = uint32_t(g.x + g.width - 1);
            } else {
                strut.bottom = rootHeight - uint32_t(g.y);
                strut.bottom_start_x = uint32_t(g.x);
                strut.bottom_end_x = uint32_t(g.x + g.width - 1);
            }
            xcb_ewmh_set_wm_strut_partial(&ewmh, window, strut);
            xcb_ewmh_set_wm_strut(&ewmh, window, strut.left, strut.right, strut.top, strut.bottom);
        }
        xcb_map_window(c, window);
        xcb_flush(c);
    };
    make(first);

    if (reloads) {
        if (pipe(reloadPipe) != 0)
            return 1;
        struct sigaction action { };
        action.sa_handler = askReload;
        sigaction(SIGUSR1, &action, nullptr);
    }
    bool announced = false;
    bool thick = false;
    pollfd waits[] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {reloadPipe[0], POLLIN, 0}};
    while (!xcb_connection_has_error(c)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if (!announced && (event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                std::printf("%u\n", unsigned(window));
                std::fflush(stdout);
                announced = true;
            }
            std::free(event);
        }
        if (poll(waits, reloads ? 2 : 1, -1) < 0 && errno != EINTR)
            break;
        if (reloads && (waits[1].revents & POLLIN)) {
            char wake;
            [[maybe_unused]] const ssize_t read = ::read(reloadPipe[0], &wake, 1);
            thick = !thick;
            xcb_destroy_window(c, window);
            make(thick ? withThickness(first, side, otherThickness) : first);
            announced = false;
        }
    }
    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(c);
    return 0;
}
