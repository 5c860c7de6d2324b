#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace pelvane {

// What a "pelvane://" link asks of the Dock: switch to a Dock by name or number, or step to the next
// or previous one.
struct PelvaneURL {
    enum class Action { profile, next, previous };

    Action action = Action::profile;
    QString profile; // the Dock's name or 1-based number, for `profile`

    friend bool operator==(const PelvaneURL&, const PelvaneURL&) = default;

    // Reads the link from its text as it was given. Scheme and host are compared exactly as written:
    // a capital letter or a percent-escape in either makes it no link of ours. The Dock of "profile"
    // is the rest of the path, its empty components dropped and the others joined with "/", then
    // percent-decoded; when that is no valid UTF-8 text, the joined text as it stands. None for any
    // other text.
    static std::optional<PelvaneURL> parse(QStringView text);
};

} // namespace pelvane
