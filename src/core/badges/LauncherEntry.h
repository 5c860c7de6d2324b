#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace pelvane {

// What an application has announced about its icon in docks and task bars through the launcher-entry
// signal: a count, a progress and a wish for attention, each with whether it is to be shown. An
// announcement carries only what changed; the rest stays as it was.
struct LauncherEntry {
    qint64 count = 0;
    bool countVisible = false;
    double progress = 0;
    bool progressVisible = false;
    bool urgent = false;

    // Counts beyond this are no count anyone reads: such an announcement is ignored.
    static constexpr qint64 largestCount = 999'999;
    // The text a badge shows for an application that wants attention and shows no count.
    static constexpr char urgentBadge[] = "!";

    friend bool operator==(const LauncherEntry&, const LauncherEntry&) = default;

    // Takes over the properties of one announcement ("count", "count-visible", "progress",
    // "progress-visible", "urgent"; others are not read). When any of them has the wrong type or a
    // value out of its range, nothing is taken over and it returns false.
    bool apply(const QVariantMap& properties);

    // The badge: the count while it is to be shown, else the attention mark while the application
    // wants attention, else none. The progress shows no badge.
    std::optional<QString> badge() const;

    // The desktop file id of an application URI ("application://org.example.Mail.desktop"): none
    // when the text is no such URI.
    static std::optional<QString> desktopFileId(const QString& appUri);
};

} // namespace pelvane
