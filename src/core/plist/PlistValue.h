#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>

namespace pelvane {

// One value of a property list, as another program's preferences hold them: a boolean, an integer,
// a real, a text, a date, a block of data, an array or a dictionary with text keys.
class PlistValue {
public:
    using Array = QList<PlistValue>;
    using Dictionary = QMap<QString, PlistValue>;

    enum class Type { boolean, integer, real, string, date, data, array, dictionary };

    static PlistValue boolean(bool value) { return PlistValue(value); }
    static PlistValue integer(qint64 value) { return PlistValue(value); }
    static PlistValue real(double value) { return PlistValue(value); }
    static PlistValue string(QString value) { return PlistValue(std::move(value)); }
    // Kept in UTC.
    static PlistValue date(const QDateTime& value) { return PlistValue(value.toUTC()); }
    static PlistValue data(QByteArray value) { return PlistValue(std::move(value)); }
    static PlistValue array(Array value) { return PlistValue(std::move(value)); }
    static PlistValue dictionary(Dictionary value) { return PlistValue(std::move(value)); }

    Type type() const { return static_cast<Type>(m_value.index()); }

    // The value as a number: integers, reals and booleans (a boolean is 1 or 0) count as numbers,
    // as they do in the system's preferences; none for every other type.
    std::optional<double> toNumber() const;

    // The payload of the value's own type; none when the value is of another type. Only the
    // boolean accessor is strict: `toNumber()` is the one that also takes a boolean.
    std::optional<bool> toBoolean() const { return get<bool>(); }
    std::optional<qint64> toInteger() const { return get<qint64>(); }
    std::optional<double> toReal() const { return get<double>(); }
    std::optional<QString> toString() const { return get<QString>(); }
    std::optional<QDateTime> toDate() const { return get<QDateTime>(); }
    std::optional<QByteArray> toData() const { return get<QByteArray>(); }
    std::optional<Array> toArray() const { return get<Array>(); }
    std::optional<Dictionary> toDictionary() const { return get<Dictionary>(); }

    friend bool operator==(const PlistValue&, const PlistValue&) = default;

private:
    // In the order of `Type`.
    using Storage = std::variant<bool, qint64, double, QString, QDateTime, QByteArray, Array, Dictionary>;

    template <typename T>
    explicit PlistValue(T value)
        : m_value(std::in_place_type<T>, std::move(value))
    { }

    template <typename T> std::optional<T> get() const
    {
        if (const T* value = std::get_if<T>(&m_value))
            return *value;
        return std::nullopt;
    }

    Storage m_value;
};

} // namespace pelvane
