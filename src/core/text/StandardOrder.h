#pragma once

#include <QCollator>
#include <QString>
#include <QStringView>

namespace pelvane {

// The order a file manager lists names in: case-insensitive, with runs of digits compared as
// numbers ("Data 9" before "Data 10"), in the user's language. Made once for a whole sort.
class StandardOrder {
public:
    StandardOrder();

    // Negative, zero or positive.
    int compare(QStringView a, QStringView b) const { return m_collator.compare(a, b); }
    bool operator()(const QString& a, const QString& b) const { return compare(a, b) < 0; }

private:
    QCollator m_collator;
};

// One comparison in that order; a sort keeps one `StandardOrder` instead.
int standardCompare(const QString& a, const QString& b);

} // namespace pelvane
