// Desktop entries, which any installed package or the user may write: the group read, the Exec line
// split and a command made of it. A target put in place of a field code stays one argument,
// whatever blanks or quotes it holds.
#include "FuzzSupport.h"
#include "platform/linux/DesktopEntry.h"

using namespace pelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto entry = DesktopEntry::parse(fuzz::bytes(data, size),
        QStringLiteral("/usr/share/applications/a.desktop"), QStringLiteral("de_CH"));
    if (!entry)
        return 0;
    DesktopEntry::splitExec(entry->exec);
    const auto plain = entry->command({QStringLiteral("/tmp/x")});
    const auto tricky = entry->command({QStringLiteral("/tmp/a b \"c\" 'd' %f $(e) \\ ;")});
    fuzz::check(
        plain.has_value() == tricky.has_value(), "a target does not decide whether there is a command");
    if (plain) {
        fuzz::check(!plain->program.isEmpty(), "a command names a program");
        fuzz::check(
            plain->arguments.size() == tricky->arguments.size(), "a target stays one argument", entry->exec);
    }
    entry->command();
    entry->command({QStringLiteral("/tmp/one"), QStringLiteral("https://example.org/two")});
    return 0;
}
