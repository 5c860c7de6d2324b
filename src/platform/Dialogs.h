#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace pelvane {

// The kinds of file a panel lets the user pick.
enum class FileType {
    json,
    image, // any image format the system can read
    appleIcon, // .icns
};

// A panel that asks where to write a new file.
struct SavePanel {
    QString fileName; // proposed in the name field
    QList<FileType> allowedTypes; // empty: any file

    friend bool operator==(const SavePanel&, const SavePanel&) = default;
};

// A panel that asks for existing files or folders.
struct OpenPanel {
    bool choosesFiles = true;
    bool choosesDirectories = false;
    bool allowsMultipleSelection = false;
    QList<FileType> allowedTypes; // empty: any file
    QString prompt; // text of the confirming button; empty: the panel's own
    QString directory; // folder shown first; empty: the panel's choice
    // Folders offered in the panel's side bar beside its own places (the applications folders, for a
    // panel that adds applications).
    QStringList places;

    friend bool operator==(const OpenPanel&, const OpenPanel&) = default;
};

enum class AlertStyle { informational, warning, critical };

// A one-line text field shown under an alert's texts; it has the keyboard focus when the alert opens.
struct AlertTextField {
    QString text;
    QString placeholder;

    friend bool operator==(const AlertTextField&, const AlertTextField&) = default;
};

struct Alert {
    AlertStyle style = AlertStyle::informational;
    QString message;
    QString informativeText;
    QStringList buttons; // the first is the confirming one; empty: a single "OK"
    std::optional<AlertTextField> textField;

    friend bool operator==(const Alert&, const Alert&) = default;
};

struct AlertAnswer {
    // Index into the alert's buttons (0 for the "OK" of an alert without buttons). Escape, or
    // closing the alert, presses the second button, or the only one; none when it closed otherwise.
    std::optional<int> button;
    QString text; // what the text field held when the alert closed

    bool confirmed() const { return button == 0; }

    friend bool operator==(const AlertAnswer&, const AlertAnswer&) = default;
};

// Modal panels and alerts. Each call blocks until the user answers; a cancelled panel gives nothing.
// Callers bring the application to the front around each call (Foreground).
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The file URL to write, or none when cancelled.
    virtual std::optional<QUrl> runSavePanel(const SavePanel& panel) = 0;
    // The chosen file URLs in the panel's order; empty when cancelled.
    virtual QList<QUrl> runOpenPanel(const OpenPanel& panel) = 0;
    virtual AlertAnswer runAlert(const Alert& alert) = 0;
};

} // namespace pelvane
