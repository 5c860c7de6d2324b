#pragma once

#include <QString>

namespace pelvane {

// What went wrong, in words that a log line or an alert can show as they are.
struct Error {
    QString description;

    friend bool operator==(const Error&, const Error&) = default;
};

} // namespace pelvane
