#pragma once

#include "core/storage/ScanResult.h"

#include <QString>

#include <variant>

namespace pelvane {

// Where the home-folder scan stands: idle (none yet, or cancelled), scanning, or finished.
class ScanState {
public:
    struct Scanning {
        // Top-level entries handled so far, of `total` (files and folders alike).
        int done = 0;
        int total = 1;
        // The entry being handled, or "Home" before the listing is known.
        QString current;

        friend bool operator==(const Scanning&, const Scanning&) = default;
    };

    ScanState() = default;
    static ScanState idle() { return {}; }
    static ScanState scanning(int done, int total, QString current)
    {
        return ScanState(Scanning {done, total, std::move(current)});
    }
    static ScanState finished(ScanResult result) { return ScanState(std::move(result)); }

    bool isIdle() const { return std::holds_alternative<std::monostate>(m_value); }
    // The progress while scanning, else none.
    const Scanning* progress() const { return std::get_if<Scanning>(&m_value); }
    // The result once finished, else none.
    const ScanResult* result() const { return std::get_if<ScanResult>(&m_value); }

    friend bool operator==(const ScanState&, const ScanState&) = default;

private:
    explicit ScanState(std::variant<std::monostate, Scanning, ScanResult> value)
        : m_value(std::move(value))
    { }

    std::variant<std::monostate, Scanning, ScanResult> m_value;
};

} // namespace pelvane
