#pragma once

namespace pelvane {

// What a link shows, as the editor's picker offers it: the site's icon, a symbol or a custom image.
enum class LinkIconMode {
    favicon,
    symbol,
    custom,
};

} // namespace pelvane
