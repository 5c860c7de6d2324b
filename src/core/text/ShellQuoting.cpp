/*
 * Builds a double-quoted shell word in one pass, so a$b becomes "a\$b".
 */
#include "core/text/ShellQuoting.h"

namespace pelvane {

std::optional<QString> shellDoubleQuoted(QStringView text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (const QChar c : text) {
        // One control character rejects the whole text; nothing is dropped silently.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
        if (c == u'\\' || c == u'"' || c == u'$' || c == u'`')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

} // namespace pelvane
