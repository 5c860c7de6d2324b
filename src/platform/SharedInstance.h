#pragma once

namespace pelvane {

// The application-wide instance of a port: the platform's own, made on first use, unless the
// application or a test has installed another (which its installer keeps alive).
template <typename Port> class SharedInstance {
public:
    template <typename Platform> static Port& get()
    {
        static Platform platform;
        return s_installed ? *s_installed : platform;
    }
    static void install(Port* port) { s_installed = port; }

private:
    static inline Port* s_installed = nullptr;
};

} // namespace pelvane
