#include "core/text/StandardOrder.h"

#include <QCollator>
#include <QLocale>

namespace pelvane {

namespace {

QCollator makeCollator()
{
    // The C locale's collator compares code points and ignores the numeric mode: English stands in.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

} // namespace

int standardCompare(const QString& a, const QString& b)
{
    return makeCollator().compare(a, b);
}

} // namespace pelvane
