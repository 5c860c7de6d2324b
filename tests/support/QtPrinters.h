#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <ostream>

// Lets GoogleTest show Qt values in failure messages. Found by argument-dependent lookup, so these
// live in Qt's (global) namespace.

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QUuid& id, std::ostream* out)
{
    *out << id.toString(QUuid::WithoutBraces).toStdString();
}

inline void PrintTo(const QDateTime& date, std::ostream* out)
{
    *out << (date.isValid() ? date.toUTC().toString(Qt::ISODateWithMs).toStdString()
                            : std::string("invalid"));
}
