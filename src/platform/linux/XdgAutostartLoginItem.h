#pragma once

#include "platform/LoginItem.h"

#include <QString>

namespace pelvane {

// Opening at login the freedesktop way: a desktop entry "pelvane.desktop" in the user's autostart
// folder ($XDG_CONFIG_HOME/autostart) that starts this program. The program opens at login while
// that entry exists and neither hides itself (Hidden=true) nor is switched off by the GNOME key
// (X-GNOME-Autostart-enabled=false), which is how desktops' session settings turn an entry off. The
// entry names the program's icon, which registering puts into the user's hicolor icon theme.
class XdgAutostartLoginItem final : public LoginItem {
public:
    static constexpr QLatin1String fileName {"pelvane.desktop"};

    // The entry in `folder` starts `program` (an absolute path). `icon` is the program's icon, an
    // SVG picture that registering writes into `iconThemes` (a folder of icon themes) as
    // hicolor/scalable/apps/<iconName>.svg, where it is not already; none writes no icon.
    XdgAutostartLoginItem(QString folder, QString program, QByteArray icon = {}, QString iconThemes = {});
    // The user's autostart folder and icon themes, and this executable.
    explicit XdgAutostartLoginItem(QByteArray icon);

    // The user's autostart folder: "autostart" in the XDG config folder.
    static QString defaultFolder();
    // The user's icon themes: "icons" in the XDG data folder.
    static QString defaultIconThemes();
    // Where the icon goes in `iconThemes`.
    static QString iconPath(const QString& iconThemes);

    const QString& entryPath() const { return m_entryPath; }

    bool isEnabled() const override;
    // Writes the entry atomically, replacing one already there (which may have been switched off), and
    // the icon where it is missing or another; an icon that cannot be written is logged, the entry
    // holds without it.
    std::expected<void, Error> registerItem() override;
    std::expected<void, Error> unregisterItem() override;

    // The text of the entry that starts `program`; none when the path cannot stand in an entry.
    static std::optional<QString> entryText(const QString& program);

    // The entry's icon: the program's own, by its name in the hicolor theme (where
    // scripts/install-desktop-entry puts it too), so that startup lists show it beside the name.
    static inline const QString iconName = QStringLiteral("pelvane");

private:
    void writeIcon() const;

    QString m_folder;
    QString m_entryPath;
    QString m_program;
    QByteArray m_icon;
    QString m_iconThemes;
};

} // namespace pelvane
