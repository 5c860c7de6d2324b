#pragma once

#include <cstdlib>
#include <memory>

namespace pelvane {

// An xcb reply, freed with free() as xcb wants.
struct X11ReplyDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using X11Reply = std::unique_ptr<T, X11ReplyDeleter>;

} // namespace pelvane
