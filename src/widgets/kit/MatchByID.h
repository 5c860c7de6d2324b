#pragma once

#include <QList>

#include <algorithm>
#include <utility>

namespace pelvane {

// Gives each entry of a new list the view kept for its `id`, so views live as long as what they show
// is listed: each entry takes the first unclaimed view with its id, or a new one from `make(entry)`.
// Returns the views in the entries' order; the views left unclaimed stay in `views`, they belong to
// entries that have gone.
template <typename View, typename Entry, typename Make>
QList<View> matchByID(QList<View>& views, const QList<Entry>& entries, Make make)
{
    QList<View> matched;
    matched.reserve(entries.size());
    for (const Entry& entry : entries) {
        const auto found
            = std::find_if(views.begin(), views.end(), [&](const View& view) { return view.id == entry.id; });
        if (found == views.end()) {
            matched.append(make(entry));
        } else {
            matched.append(std::move(*found));
            views.erase(found);
        }
    }
    return matched;
}

// True when two lists hold the same ids in the same order.
template <typename A, typename B> bool sameIDs(const QList<A>& a, const QList<B>& b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const A& x, const B& y) { return x.id == y.id; });
}

} // namespace pelvane
