#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace pelvane {

// The stored names of a closed enumeration, in declaration order. Each enumeration that is stored
// by name specializes this next to its declaration:
//
//     template <> struct EnumNames<DockEdge> {
//         static constexpr std::array<std::pair<DockEdge, const char*>, 3> table{{...}};
//     };
template <typename Enum> struct EnumNames;

// Every case of `Enum`, in declaration order.
template <typename Enum> constexpr auto allCases()
{
    constexpr const auto& table = EnumNames<Enum>::table;
    std::array<Enum, table.size()> cases {};
    for (std::size_t i = 0; i < table.size(); ++i)
        cases[i] = table[i].first;
    return cases;
}

// The name under which `value` is stored.
template <typename Enum> QString rawName(Enum value)
{
    for (const auto& [candidate, name] : EnumNames<Enum>::table) {
        if (candidate == value)
            return QString::fromLatin1(name);
    }
    return {};
}

// The case stored under `text`: the whole text must match a stored name exactly, letter case
// included; any other text gives none.
template <typename Enum> std::optional<Enum> fromRawName(QStringView text)
{
    for (const auto& [candidate, name] : EnumNames<Enum>::table) {
        if (text == QLatin1String(name))
            return candidate;
    }
    return std::nullopt;
}

} // namespace pelvane
