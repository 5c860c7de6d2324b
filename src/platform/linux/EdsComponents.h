#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "platform/EventStore.h"

#include <QString>
#include <optional>
#include <utility>

// GLib's headers use "signals" as a name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libecal/libecal.h>
#pragma pop_macro("signals")

// What the data server's iCalendar components become in the program: an occurrence of an event and
// a task of a list. Plain conversions of components in memory, without the bus.
namespace pelvane::eds {

// A counted reference to a GObject: copies take a reference, the last one gone drops it.
template <typename T> class GRef {
public:
    GRef() = default;
    // Takes over a reference the caller owns.
    explicit GRef(T* object)
        : m_object(object)
    { }
    GRef(const GRef& other)
        : m_object(other.m_object ? static_cast<T*>(g_object_ref(other.m_object)) : nullptr)
    { }
    GRef(GRef&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    { }
    GRef& operator=(GRef other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~GRef() { reset(); }

    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset()
    {
        if (auto* object = std::exchange(m_object, nullptr))
            g_object_unref(object);
    }
    // A new reference to an object someone else owns.
    static GRef share(T* object) { return GRef(object ? static_cast<T*>(g_object_ref(object)) : nullptr); }

private:
    T* m_object = nullptr;
};

// The text of a C string the data server hands over; empty for none.
QString text(const gchar* value);

// The system's time zone among libical's built-in ones; UTC when libical does not know it.
ICalTimezone* systemZone();

// One occurrence of an event of `calendar`, from `start` to `end` (none: it ends as it starts). Times
// without a zone of their own are read in `zone`.
EventStore::Occurrence occurrence(ICalComponent* component, ICalTime* start, ICalTime* end,
    const QString& calendar, const StoreColor& color, ICalTimezone* zone);

// One task of `list`; none when it is completed or cancelled.
std::optional<ReminderItem> reminder(
    ICalComponent* component, const QString& list, const StoreColor& color, ICalTimezone* zone);

} // namespace pelvane::eds
