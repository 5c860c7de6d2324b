// A site's icon as fetched (ICO, PNG, GIF, JPEG, SVG or anything else a server sends): it becomes
// one square picture of the tile's size, or none.
#include "FuzzSupport.h"
#include "dock/links/FaviconStore.h"

using namespace pelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const auto icon = FaviconStore::squareIcon(fuzz::bytes(data, size));
    if (icon)
        fuzz::check(icon->width() == FaviconStore::pixelSize && icon->height() == FaviconStore::pixelSize,
            "an icon is a square of the tile's size");
    return 0;
}
