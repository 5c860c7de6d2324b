#pragma once

#include <QObject>
#include <QWidget>

#include <any>
#include <unordered_map>

namespace pelvane {

// A named value that a view hands down to everything inside it. Declare one key per value, as an
// inline constant, with the value that holds where no view set it.
template <typename T> struct EnvironmentKey {
    T defaultValue {};
};

// Values set on a view and read by its descendants: the nearest view, the reader itself included,
// that set a key wins; without one the key's default holds. Looked up at each read, so a reader
// placed elsewhere sees its new surroundings at once.
class ViewEnvironment final : public QObject {
    Q_OBJECT
public:
    template <typename T> static void set(QWidget* view, const EnvironmentKey<T>& key, T value)
    {
        of(view, true)->m_values[&key] = std::move(value);
    }

    template <typename T> static void remove(QWidget* view, const EnvironmentKey<T>& key)
    {
        if (ViewEnvironment* environment = of(view, false))
            environment->m_values.erase(&key);
    }

    template <typename T> static T value(const QWidget* view, const EnvironmentKey<T>& key)
    {
        for (const QWidget* at = view; at; at = at->parentWidget()) {
            const ViewEnvironment* environment = of(const_cast<QWidget*>(at), false);
            if (!environment)
                continue;
            if (const auto found = environment->m_values.find(&key); found != environment->m_values.end())
                return std::any_cast<T>(found->second);
        }
        return key.defaultValue;
    }

private:
    using QObject::QObject;

    static ViewEnvironment* of(QWidget* view, bool create);

    std::unordered_map<const void*, std::any> m_values;
};

} // namespace pelvane
