#pragma once

#include <QStringView>

#include <optional>

namespace pelvane {

// The parts of a URL text exactly as they are written: unlike QUrl, nothing is lower-cased,
// percent-decoded or converted, so stored text keeps its form. The views point into the text
// that was split.
struct URLParts {
    // Before the first ":" when no "/", "?" or "#" comes earlier; empty otherwise.
    QStringView scheme;
    // Whether "//" and an authority follow the scheme (or open the text).
    bool hasAuthority = false;
    // The authority's host, without the user before the last "@" and the port; an IPv6 literal
    // keeps its brackets.
    QStringView host;
    // From the "/" after the authority up to the query or fragment.
    QStringView path;

    // None when the authority's port holds anything but digits.
    static std::optional<URLParts> split(QStringView text);
};

} // namespace pelvane
