#include "platform/linux/X11Connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace pelvane {

X11Connection* X11Connection::shared()
{
    // Made once it can be: the connection belongs to Qt and lives as long as the application. A look
    // before the application object exists is not remembered.
    static std::unique_ptr<X11Connection> instance;
    static bool settled = false;
    if (settled)
        return instance.get();
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    settled = true;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || xcb_connection_has_error(x11->connection()))
        return nullptr;
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    std::unique_ptr<X11Connection> made(new X11Connection(x11->connection(), screen));
    if (made->initialise())
        instance = std::move(made);
    return instance.get();
}

X11Connection::X11Connection(xcb_connection_t* connection, int screenNumber)
    : m_connection(connection)
    , m_screenNumber(screenNumber)
{ }

X11Connection::~X11Connection()
{
    if (m_ewmhReady)
        xcb_ewmh_connection_wipe(&m_ewmh);
}

bool X11Connection::initialise()
{
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(m_connection, &m_ewmh);
    if (!cookies)
        return false;
    if (!xcb_ewmh_init_atoms_replies(&m_ewmh, cookies, nullptr))
        return false;
    m_ewmhReady = true;
    if (m_screenNumber < 0 || m_screenNumber >= m_ewmh.nb_screens)
        m_screenNumber = 0;
    if (m_ewmh.nb_screens <= 0 || !m_ewmh.screens || !m_ewmh.screens[m_screenNumber])
        return false;
    m_root = m_ewmh.screens[m_screenNumber]->root;
    return true;
}

xcb_atom_t X11Connection::atom(const char* name)
{
    const QByteArray key(name);
    if (auto found = m_atoms.constFind(key); found != m_atoms.constEnd())
        return found.value();
    const auto cookie = xcb_intern_atom(m_connection, 0, key.size(), key.constData());
    xcb_atom_t result = XCB_ATOM_NONE;
    if (auto* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr)) {
        result = reply->atom;
        std::free(reply);
    }
    if (result != XCB_ATOM_NONE)
        m_atoms.insert(key, result);
    return result;
}

} // namespace pelvane
