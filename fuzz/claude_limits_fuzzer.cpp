// The limits file that the status-line script fills from Claude Code's status-line input, and that
// input itself: fractions used stay within 0 to 1, and a reset time is a valid date.
#include "FuzzSupport.h"
#include "core/ai/ClaudeLimits.h"

#include <QTimeZone>

using namespace pelvane;

namespace {

void checkLimits(const std::optional<ClaudeLimits>& limits)
{
    if (!limits)
        return;
    fuzz::check(limits->session || limits->week, "limits hold a window");
    for (const auto& window : {limits->session, limits->week}) {
        if (!window)
            continue;
        fuzz::check(window->used >= 0 && window->used <= 1, "a window's fraction used is within 0 to 1");
        fuzz::check(window->resetsAt.isValid(), "a window resets at a valid date");
        fuzz::check(window->current(window->resetsAt).used == 0, "a window that reset has nothing used");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QDateTime updatedAt(QDate(2026, 12, 15), QTime(12, 0), QTimeZone::utc());
    checkLimits(ClaudeLimits::parse(input, updatedAt));
    if (const auto file = ClaudeLimits::fromStatusLine(input))
        checkLimits(ClaudeLimits::parse(*file, updatedAt));
    return 0;
}
