/*
 * Reads a value as a double according to its type, which must match the variant's alternative or
 * std::get throws.
 */
#include "core/plist/PlistValue.h"

namespace pelvane {

std::optional<double> PlistValue::toNumber() const
{
    switch (type()) {
    case Type::boolean:
        return std::get<bool>(m_value) ? 1.0 : 0.0;
    case Type::integer:
        // Beyond 2^53 an integer may be rounded.
        return static_cast<double>(std::get<qint64>(m_value));
    case Type::real:
        return std::get<double>(m_value);
    default:
        return std::nullopt;
    }
}

} // namespace pelvane
