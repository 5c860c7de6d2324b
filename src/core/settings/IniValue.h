#pragma once

#include <QVariant>
#include <QVariantList>

#include <optional>

namespace pelvane {

// Values read back from a defaults file in INI form. The file gives numbers and flags back as
// texts and a list of one as that one text, while values set in this run keep their own types, so
// each reader takes both; a text counts only when it is exactly what is asked for (no spaces, no
// other characters).

// A whole number: an integer value, or a text that is a strict integer; none for anything else.
std::optional<qint64> iniInteger(const QVariant& value);
// A number: any numeric value, or a text that is a strict decimal number; none for anything else.
std::optional<double> iniNumber(const QVariant& value);
// A flag: a Boolean, or the text "true" or "false"; none for anything else.
std::optional<bool> iniFlag(const QVariant& value);
// The elements of a list: those of a list, the texts of a list of texts, or the one text of a list
// of one; empty for anything else.
QVariantList iniList(const QVariant& value);

} // namespace pelvane
