/*
 * Prints a property-list value by its type, calling itself for what arrays and dictionaries hold,
 * so nested values come out in full on the same line.
 */
#pragma once

#include "core/plist/PlistValue.h"

#include <ostream>

namespace pelvane {

// Lets GoogleTest show a property-list value in one line, so a failing comparison shows what was
// read. Found by argument-dependent lookup.
inline void PrintTo(const PlistValue& value, std::ostream* out)
{
    switch (value.type()) {
    case PlistValue::Type::boolean:
        *out << (*value.toBoolean() ? "true" : "false");
        break;
    case PlistValue::Type::integer:
        *out << *value.toInteger();
        break;
    // The suffix tells a real from an integer: 1.0 prints as 1r, the integer 1 as 1.
    case PlistValue::Type::real:
        *out << *value.toReal() << 'r';
        break;
    case PlistValue::Type::string:
        *out << '"' << value.toString()->toStdString() << '"';
        break;
    case PlistValue::Type::date:
        *out << value.toDate()->toString(Qt::ISODateWithMs).toStdString();
        break;
    case PlistValue::Type::data:
        *out << "<" << value.toData()->toHex().toStdString() << ">";
        break;
    case PlistValue::Type::array: {
        *out << '[';
        // A local keeps the elements alive for the whole loop.
        const auto array = *value.toArray();
        // The separator follows the last element too: 1 and 2 print as [1, 2, ].
        for (const auto& element : array) {
            PrintTo(element, out);
            *out << ", ";
        }
        *out << ']';
        break;
    }
    case PlistValue::Type::dictionary: {
        *out << '{';
        const auto dictionary = *value.toDictionary();
        // Entries come in the dictionary's own iteration order, with keys unquoted, unlike string
        // values.
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
            *out << it.key().toStdString() << ": ";
            PrintTo(it.value(), out);
            *out << ", ";
        }
        *out << '}';
        break;
    }
    }
}

} // namespace pelvane
