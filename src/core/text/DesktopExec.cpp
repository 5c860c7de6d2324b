#include "core/text/DesktopExec.h"

#include "core/text/ShellQuoting.h"

namespace pelvane {

std::optional<QString> desktopExecQuoted(QStringView program)
{
    // The argument quoting of an Exec line is the shell's double quoting.
    std::optional<QString> quoted = shellDoubleQuoted(program);
    if (!quoted)
        return std::nullopt;
    quoted->replace(u'%', QStringLiteral("%%"));
    quoted->replace(u'\\', QStringLiteral("\\\\"));
    return quoted;
}

} // namespace pelvane
