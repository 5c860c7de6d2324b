#pragma once

#include <functional>

namespace pelvane {

// A two-way link to a value kept elsewhere (a widget option, a view's own state): `get` reads it,
// `set` writes it. Controls are handed one and never keep the value themselves.
template <typename T> struct Binding {
    std::function<T()> get;
    std::function<void(T)> set;
};

} // namespace pelvane
