#pragma once

#include <QFile>
#include <QString>

namespace pelvane {

// A file of the private data server's home, by its path under evolution/.
inline QString dataFile(const QString& relative)
{
    return qEnvironmentVariable("PELVANE_EDS_HOME") + QStringLiteral("/.local/share/evolution/") + relative;
}

// The VTODO with this UID or summary as the data server last wrote it; empty when there is none.
inline QString taskBlock(const QString& file, const QString& key)
{
    QFile ics(dataFile(file));
    if (!ics.open(QIODevice::ReadOnly))
        return {};
    // Unfold continued lines first.
    const QString text = QString::fromUtf8(ics.readAll())
                             .replace(QStringLiteral("\r\n "), QString())
                             .replace(u'\r', QString());
    for (const QString& block : text.split(QStringLiteral("BEGIN:VTODO"))) {
        const QString todo = block.section(QStringLiteral("END:VTODO"), 0, 0);
        if (todo.contains(QStringLiteral("\nUID:") + key + u'\n')
            || todo.contains(QStringLiteral("\nSUMMARY:") + key + u'\n'))
            return todo;
    }
    return {};
}

} // namespace pelvane
