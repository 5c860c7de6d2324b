#pragma once

#include <QByteArray>

#include <optional>

namespace pelvane {

// The system Dock's auto-hide settings as they were before Pelvane replaced it, kept to be given back.
// Stored as compact JSON: {"autoHide":false}, or {"autoHide":true,"delay":0.5} with a delay.
struct NativeDockSaved {
    bool autoHide = false;
    std::optional<double> delay; // seconds; none: the system's default

    friend bool operator==(const NativeDockSaved&, const NativeDockSaved&) = default;

    QByteArray encoded() const;
    // None unless the bytes are a JSON object with a Boolean "autoHide" and, when "delay" is there
    // and not null, a finite number under it.
    static std::optional<NativeDockSaved> decode(const QByteArray& bytes);
};

} // namespace pelvane
