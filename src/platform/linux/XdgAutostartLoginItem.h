#pragma once

#include "platform/LoginItem.h"

#include <QString>

namespace pelvane {

// Opening at login the freedesktop way: a desktop entry "pelvane.desktop" in the user's autostart
// folder ($XDG_CONFIG_HOME/autostart) that starts this program. The program opens at login while
// that entry exists and neither hides itself (Hidden=true) nor is switched off by the GNOME key
// (X-GNOME-Autostart-enabled=false), which is how desktops' session settings turn an entry off.
class XdgAutostartLoginItem final : public LoginItem {
public:
    static constexpr QLatin1String fileName {"pelvane.desktop"};

    // The entry in `folder` starts `program` (an absolute path).
    XdgAutostartLoginItem(QString folder, QString program);
    // The user's autostart folder and this executable.
    XdgAutostartLoginItem();

    // The user's autostart folder: "autostart" in the XDG config folder.
    static QString defaultFolder();

    const QString& entryPath() const { return m_entryPath; }

    bool isEnabled() const override;
    // Writes the entry atomically, replacing one already there (which may have been switched off).
    std::expected<void, Error> registerItem() override;
    std::expected<void, Error> unregisterItem() override;

    // The text of the entry that starts `program`; none when the path cannot stand in an entry.
    static std::optional<QString> entryText(const QString& program);

    // The entry's icon: a name of the freedesktop icon naming standard, so that every icon theme
    // has it and session managers and startup lists show a picture beside the name.
    static inline const QString iconName = QStringLiteral("user-desktop");

private:
    QString m_folder;
    QString m_entryPath;
    QString m_program;
};

} // namespace pelvane
