// The layout file, its set-aside copies and an earlier version's file: whatever the file holds, it
// reads as a layout or an error, and a layout read from it writes a file that reads back equal.
#include "FuzzSupport.h"
#include "core/layout/LayoutStore.h"

#include <QUrl>

using namespace pelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QString folder = fuzz::freshFolder();
    fuzz::writeFile(folder, QStringLiteral("layout.json"), fuzz::bytes(data, size));
    const LayoutStore store(QUrl::fromLocalFile(folder + QStringLiteral("/layout.json")));
    const auto reading = store.read();
    if (!reading || !*reading)
        return 0;
    const DockLayout& layout = (*reading)->layout;
    fuzz::check(!layout.profiles().isEmpty(), "a layout read has a profile");
    fuzz::check(layout.activeProfile().id == layout.activeProfileID(), "the active profile is one of them");

    const LayoutStore copy(QUrl::fromLocalFile(folder + QStringLiteral("/copy/layout.json")));
    const auto saved = copy.save(layout);
    fuzz::check(
        saved.has_value(), "a layout read can be written", saved ? QString() : saved.error().description);
    const auto again = copy.read();
    fuzz::check(
        again && *again, "a written layout reads back", again ? QString() : again.error().description);
    fuzz::check((*again)->layout == layout, "a written layout reads back equal");
    fuzz::check(!(*again)->leftItemsOut, "a written layout leaves no item out");
    return 0;
}
