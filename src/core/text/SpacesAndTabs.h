#pragma once

#include <QStringView>

namespace pelvane {

// `text` without the spaces and tabs at either end; line breaks and other white space stay.
constexpr QStringView trimmedSpacesAndTabs(QStringView text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && blank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

} // namespace pelvane
