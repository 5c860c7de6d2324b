/*
 * Takes scaled pictures of the windows of given processes without blocking the caller. capture()
 * lists the windows on the calling thread and posts them as jobs to a worker, which reads the
 * pixels over its own X connection and posts the shots back. Each window is read from its
 * off-screen picture under a compositing manager, otherwise, or if that fails, from the screen
 * with covered parts blanked. A shared generation counter ties it together: each request raises
 * it, and work or results of an older number are dropped.
 */
#include "platform/linux/X11WindowCapture.h"

#include "core/previews/PreviewGeometry.h"
#include "platform/WindowSystem.h"
#include "platform/linux/X11Image.h"
#include "platform/linux/X11Reply.h"
#include "platform/linux/X11TopLevel.h"

#include <QPainter>
#include <xcb/composite.h>
#include <xcb/xcb.h>

namespace pelvane {

namespace {

// One window to capture, as the window list gave it.
struct Job {
    quint32 window = 0;
    QString title;
    QRectF frame;
};

} // namespace

// Lives on the capture thread and owns the connection it reads through.
class X11WindowCapture::Worker final : public QObject {
public:
    explicit Worker(std::shared_ptr<std::atomic<quint64>> generation)
        : m_generation(std::move(generation))
    { }

    // Runs on the owner's thread, but only after the capture thread has ended, so nobody else is
    // using the connection.
    ~Worker() override
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    // The shots of the jobs in order; stops early, with what it has, once a newer request came.
    QList<WindowCapture::Shot> run(quint64 generation, const QList<Job>& jobs)
    {
        QList<WindowCapture::Shot> shots;
        if (!open())
            return shots;
        // Asked once per request: a compositing manager that starts or quits is noticed at the
        // next one.
        const bool composited = isComposited();
        for (const Job& job : jobs) {
            // Looked at between windows only; a grab under way is finished first.
            if (m_generation->load() != generation)
                break;
            // A window that could not be read still gives a shot, with its title and frame and a
            // null image.
            shots << WindowCapture::Shot {job.title, job.frame, grab(job.window, composited)};
        }
        return shots;
    }

private:
    bool open()
    {
        if (m_connection)
            return true;
        int screenNumber = 0;
        // xcb_connect() gives an object even on failure, which must be disconnected too.
        // m_connection stays null then, so the next request tries again.
        xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return false;
        }
        m_connection = c;
        m_screenNumber = screenNumber;
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        if (!it.rem)
            return false;
        m_screen = it.data;
        const auto* composite = xcb_get_extension_data(c, &xcb_composite_id);
        if (composite && composite->present) {
            // Naming a window's off-screen picture needs version 0.2.
            X11Reply<xcb_composite_query_version_reply_t> version(
                xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr));
            // Version 0.4 or 1.0 passes, 0.1 does not.
            m_hasComposite = version && (version->major_version > 0 || version->minor_version >= 2);
        }
        // The compositing manager of screen 0 owns the selection _NET_WM_CM_S0. The atom is
        // created if it does not exist yet, so a manager started later is still found under it.
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
        X11Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr));
        m_compositingSelection = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        return true;
    }

    // A compositing manager keeps every window's picture off screen, whole.
    bool isComposited() const
    {
        if (!m_hasComposite || m_compositingSelection == XCB_ATOM_NONE)
            return false;
        X11Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_compositingSelection), nullptr));
        return owner && owner->owner != XCB_WINDOW_NONE;
    }

    // Depth alone does not tell how pixels encode colour: a visual of another class may look its
    // values up in a colour map. An unknown visual counts as not true colour.
    bool isTrueColor(xcb_visualid_t visual) const
    {
        for (auto depth = xcb_screen_allowed_depths_iterator(m_screen); depth.rem; xcb_depth_next(&depth)) {
            for (auto v = xcb_depth_visuals_iterator(depth.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == visual)
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR;
            }
        }
        return false;
    }

    QImage grab(xcb_window_t window, bool composited) const
    {
        xcb_connection_t* c = m_connection;
        X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        X11Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
        // The server refuses to read the pixels of a window that is not viewable, such as a
        // minimized one.
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return {};
        const auto size = PreviewGeometry::captureSize(QSizeF(geometry->width, geometry->height));
        if (!size || (geometry->depth != 24 && geometry->depth != 32) || !isTrueColor(attributes->visual))
            return {};
        // The off-screen picture belongs to the child of the root, not to a client nested in it,
        // and the stacking order is that of the root's children.
        const xcb_window_t top = topLevelOf(m_connection, window);
        if (top == XCB_WINDOW_NONE)
            return {};
        const QSize whole(geometry->width, geometry->height);
        QImage picture;
        if (composited)
            picture = readComposited(window, top, whole);
        // Also reached when the off-screen picture could not be named or read.
        if (picture.isNull())
            picture = readOnScreen(window, top, whole);
        if (picture.isNull())
            return {};
        return picture.scaled(*size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    // The client area cut out of the frame's off-screen picture.
    QImage readComposited(xcb_window_t window, xcb_window_t top, QSize size) const
    {
        xcb_connection_t* c = m_connection;
        // Where the client area starts within the frame: (4, 30) for a left edge of 4 and a title
        // bar of 30 pixels.
        X11Reply<xcb_translate_coordinates_reply_t> offset(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, top, 0, 0), nullptr));
        if (!offset)
            return {};
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        // Checked, since the frame may have been closed or hidden meanwhile. On an error the id
        // names no pixmap, so there is nothing to free.
        X11Reply<xcb_generic_error_t> error(
            xcb_request_check(c, xcb_composite_name_window_pixmap_checked(c, top, pixmap)));
        if (error)
            return {};
        QImage image = read(pixmap, QRect(QPoint(offset->dst_x, offset->dst_y), size));
        xcb_free_pixmap(c, pixmap);
        return image;
    }

    // What of the window shows on screen; whatever lies over it, or off the screen, is left blank.
    QImage readOnScreen(xcb_window_t window, xcb_window_t top, QSize size) const
    {
        xcb_connection_t* c = m_connection;
        const xcb_window_t root = m_screen->root;
        X11Reply<xcb_translate_coordinates_reply_t> origin(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
        if (!origin)
            return {};
        const QRect onRoot(QPoint(origin->dst_x, origin->dst_y), size);
        // Reading beyond the screen's edge would make the server refuse the whole request.
        const QRect shown = onRoot & QRect(0, 0, m_screen->width_in_pixels, m_screen->height_in_pixels);
        if (shown.isEmpty())
            return {};
        // From root to window coordinates: an 800 wide window at x -50 shows from root x 0, which
        // is its own x 50, and is read and painted from there.
        const QImage visible = read(window, shown.translated(-onRoot.topLeft()));
        if (visible.isNull())
            return {};
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Source mode replaces pixels. Under the default mode, filling with transparent would
        // leave the covered parts as they were.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(shown.topLeft() - onRoot.topLeft(), visible);
        for (const QRect& cover : coveringFrames(top))
            painter.fillRect(cover.intersected(onRoot).translated(-onRoot.topLeft()), Qt::transparent);
        return image;
    }

    // The shown top-level windows stacked above `top`, in root coordinates, borders included.
    QList<QRect> coveringFrames(xcb_window_t top) const
    {
        xcb_connection_t* c = m_connection;
        X11Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, m_screen->root), nullptr));
        if (!tree)
            return {};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        // The server lists children from bottom to top, so those after `top` lie above it. If
        // `top` is no longer listed, index ends at count and nothing counts as covering.
        int index = 0;
        while (index < count && children[index] != top)
            ++index;
        // Every request first, then every reply.
        QList<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>> pending;
        for (int i = index + 1; i < count; ++i)
            pending.append({xcb_get_window_attributes(c, children[i]), xcb_get_geometry(c, children[i])});
        QList<QRect> frames;
        for (const auto& [attributesCookie, geometryCookie] : pending) {
            X11Reply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
            X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
            // Input-only windows draw nothing and so hide nothing. Both replies are fetched before
            // this test, so that none is left waiting in xcb's queue.
            if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE
                || attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
                continue;
            // x and y are the outer corner, while the width leaves out the border: 300 wide with a
            // border of 2 covers 304.
            const int border = 2 * geometry->border_width;
            frames << QRect(geometry->x, geometry->y, geometry->width + border, geometry->height + border);
        }
        return frames;
    }

    QImage read(xcb_drawable_t drawable, const QRect& rect) const
    {
        return readX11Image(m_connection, drawable, rect);
    }

    // Raised on the owner's thread and read on the capture thread, hence atomic.
    std::shared_ptr<std::atomic<quint64>> m_generation;
    xcb_connection_t* m_connection = nullptr;
    int m_screenNumber = 0;
    // Points into the connection's setup data, so it lasts only as long as the connection.
    xcb_screen_t* m_screen = nullptr;
    bool m_hasComposite = false;
    xcb_atom_t m_compositingSelection = XCB_ATOM_NONE;
};

X11WindowCapture::X11WindowCapture(WindowSystem& windows, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
    , m_generation(std::make_shared<std::atomic<quint64>>(0))
{
    m_thread.setObjectName(QStringLiteral("window capture"));
    // Without a parent, because Qt does not move an object that has one to another thread; the
    // destructor deletes it instead.
    m_worker = new Worker(m_generation);
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

X11WindowCapture::~X11WindowCapture()
{
    // The order matters: raising the counter makes a running request stop after its current
    // window, quit() ends the event loop, and wait() keeps the worker from being deleted during a
    // grab.
    m_generation->fetch_add(1);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

bool X11WindowCapture::isPermitted() const
{
    return m_windows.isPermitted();
}

// `done` runs later, on this object's thread, and is not called at all once a newer request has
// been made. With no matching window it gets an empty list.
void X11WindowCapture::capture(const QList<qint32>& pids, std::function<void(QList<Shot>)> done)
{
    QList<Job> jobs;
    for (const WindowSystem::Window& window : m_windows.windows(pids)) {
        if (window.isStandard && window.frame && window.frame->width() > PreviewGeometry::narrowestCaptured)
            jobs << Job {quint32(window.id), window.title, *window.frame};
    }
    // fetch_add() gives the former value: from 4 it returns 4 and leaves 5, so the request is
    // number 5, equal to the counter until the next one.
    const quint64 generation = m_generation->fetch_add(1) + 1;
    QMetaObject::invokeMethod(
        m_worker,
        [this, worker = m_worker, generation, jobs, done = std::move(done)]() mutable {
            QList<Shot> shots = worker->run(generation, jobs);
            QMetaObject::invokeMethod(
                this,
                [this, generation, shots = std::move(shots), done = std::move(done)] {
                    // Tested again because a newer request may come after the last window was read
                    // or while the result was queued. This also drops the partial list of a run
                    // that stopped early.
                    if (m_generation->load() == generation)
                        done(shots);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace pelvane
