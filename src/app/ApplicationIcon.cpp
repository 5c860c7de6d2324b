/*
 * Serves the program's icon from one embedded SVG, either as an icon or as raw bytes.
 */
#include "app/ApplicationIcon.h"

#include <QApplication>
#include <QFile>

namespace pelvane {

namespace {

const QString resource = QStringLiteral(":/pelvane/icons/pelvane.svg");

} // namespace

QIcon ApplicationIcon::icon()
{
    return QIcon(resource);
}

QByteArray ApplicationIcon::svg()
{
    QFile file(resource);
    // Gives an empty array when the resource cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ApplicationIcon::install()
{
    QApplication::setWindowIcon(icon());
}

} // namespace pelvane
