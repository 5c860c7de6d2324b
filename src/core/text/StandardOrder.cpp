#include "core/text/StandardOrder.h"

#include <QLocale>

namespace pelvane {
namespace {

QLocale collationLocale()
{
    // The C locale's collator compares code points and ignores the numeric mode: English stands in.
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

} // namespace

StandardOrder::StandardOrder()
    : m_collator(collationLocale())
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
}

int standardCompare(const QString& a, const QString& b)
{
    return StandardOrder().compare(a, b);
}

} // namespace pelvane
