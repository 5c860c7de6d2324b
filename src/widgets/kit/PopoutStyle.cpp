/*
 * Builds each shared font through SystemFont on every call; nothing is cached here.
 */
#include "widgets/kit/PopoutStyle.h"

#include "widgets/kit/SystemFont.h"

namespace pelvane {

QFont PopoutStyle::title()
{
    return SystemFont::ofSize(15, QFont::DemiBold);
}

QFont PopoutStyle::body()
{
    return SystemFont::ofSize(13, QFont::Normal);
}

QFont PopoutStyle::bodyStrong()
{
    return SystemFont::ofSize(13, QFont::Medium);
}

QFont PopoutStyle::caption()
{
    return SystemFont::ofSize(11, QFont::Medium);
}

// Digits of one width keep a changing number steady while its digit count stays the same.
QFont PopoutStyle::readout()
{
    return SystemFont::monospacedDigits(SystemFont::ofSize(28, QFont::DemiBold));
}

} // namespace pelvane
