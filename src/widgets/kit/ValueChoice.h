#pragma once

#include "widgets/kit/Binding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace pelvane {

// One value chosen out of a fixed list of (value, title) options through a binding, as segmented
// controls and pickers offer it. Values are distinct: each identifies its option.
template <typename T> struct ValueChoice {
    using Option = std::pair<T, QString>;

    QList<Option> options;
    Binding<T> selection;

    QStringList titles() const
    {
        QStringList result;
        for (const Option& option : options)
            result << option.second;
        return result;
    }

    // The option holding the bound value; none when no option does.
    std::optional<qsizetype> selectedIndex() const
    {
        const T current = selection.get();
        for (qsizetype i = 0; i < options.size(); ++i) {
            if (options[i].first == current)
                return i;
        }
        return std::nullopt;
    }

    void choose(qsizetype index) const { selection.set(options[index].first); }
};

} // namespace pelvane
