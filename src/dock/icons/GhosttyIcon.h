#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <array>
#include <optional>

namespace pelvane {

// The Ghostty terminal shows one of eight alternative icons while it runs, chosen by the
// "macos-icon" setting of its configuration; its file icon never shows the choice. This reads the
// setting and names the matching image of its application bundle.
struct GhosttyIcon {
    // Ghostty's published bundle identifier, which names its folder of application data.
    static constexpr char bundleIdentifier[] = "com.mitchellh.ghostty";

    // The icon values the setting accepts, case-sensitive.
    static constexpr std::array<const char*, 8> iconValues {
        "blueprint",
        "chalkboard",
        "glass",
        "holographic",
        "microchip",
        "paper",
        "retro",
        "xray",
    };

    // Where Ghostty keeps its configuration, read in this order: ".config/ghostty/config" in the
    // home folder, then "config" in the folder named after the bundle identifier in the
    // application data folder. Built afresh on each call.
    static QList<QUrl> configURLs();

    // The image name for the last "macos-icon" assignment of the configuration text ("glass" gives
    // "GlassImage"); none when there is no such assignment or its value is not one of the eight.
    static std::optional<QString> imageName(QStringView config);
};

} // namespace pelvane
