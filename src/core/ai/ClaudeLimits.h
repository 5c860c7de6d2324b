#pragma once

#include <QByteArrayView>
#include <QDateTime>

#include <optional>

namespace pelvane {

// The plan limits Claude Code reports to its status line, as the connected status-line script
// copies them into the limits file: the 5-hour session window and the 7-day window.
struct ClaudeLimits {
    struct Window {
        // Fraction of the window's allowance used, 0 … 1.
        double used = 0;
        QDateTime resetsAt;

        // The window as it stands at `at`: once it has reset, nothing of it is used.
        Window current(const QDateTime& at) const;
        bool hasReset(const QDateTime& at) const { return at >= resetsAt; }

        friend bool operator==(const Window&, const Window&) = default;
    };

    std::optional<Window> session;
    std::optional<Window> week;
    // The file's modification time: when Claude Code last reported.
    QDateTime updatedAt;

    // A JSON object with "five_hour" and "seven_day" objects, each holding the numbers
    // "used_percentage" and "resets_at" (seconds since 1970, fraction kept to the millisecond). A
    // window missing either number, or with a reset time no date can hold, is absent; none when
    // both are absent or the bytes are no JSON object.
    static std::optional<ClaudeLimits> parse(QByteArrayView bytes, const QDateTime& updatedAt);

    friend bool operator==(const ClaudeLimits&, const ClaudeLimits&) = default;
};

} // namespace pelvane
