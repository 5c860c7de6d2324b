/*
 * Reads a stored variant as a flag according to its type, with a missing value counting as false.
 */
#include "platform/UserDefaults.h"

#include "core/text/StrictDouble.h"

namespace pelvane {

bool UserDefaults::boolValue(const QString& key) const
{
    const std::optional<QVariant> stored = value(key);
    if (!stored)
        return false;
    switch (stored->typeId()) {
    case QMetaType::Bool:
        return stored->toBool();
    case QMetaType::QString: {
        // Trimming and ignoring case make " YES " true; other text counts only if strictDouble()
        // finds a nonzero number in it.
        const QString text = stored->toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return true;
        const auto number = strictDouble(text);
        return number && *number != 0;
    }
    default: {
        // A type that cannot convert to a double leaves this false.
        bool isNumber = false;
        const double number = stored->toDouble(&isNumber);
        return isNumber && number != 0;
    }
    }
}

} // namespace pelvane
