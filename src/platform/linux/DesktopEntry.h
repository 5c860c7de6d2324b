#pragma once

#include "core/Error.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <expected>

namespace pelvane {

// The program line of a desktop entry, ready to start without a shell.
struct ExecCommand {
    QString program;
    QStringList arguments;

    friend bool operator==(const ExecCommand&, const ExecCommand&) = default;
};

// The keys of a desktop entry's [Desktop Entry] group that the Dock uses. On Linux a desktop entry
// plays the part of an application bundle: it names, describes and starts the application.
struct DesktopEntry {
    QString path; // the file it was read from
    QString id; // the desktop file id ("org.gnome.Nautilus.desktop"); empty when read on its own
    QString type;
    QString name; // in the user's language when the file has it
    QString exec;
    QString tryExec;
    QString workingDirectory; // the "Path" key
    QString icon;
    QString startupWMClass;
    QString untranslatedName; // the "Name" key itself, for rules that look for words
    QString genericName; // untranslated
    QStringList categories;
    QStringList mimeTypes; // the types it opens, from "MimeType"
    bool terminal = false;
    bool noDisplay = false;
    bool hidden = false;

    friend bool operator==(const DesktopEntry&, const DesktopEntry&) = default;

    // Reads the [Desktop Entry] group of the file's text. `locale` ("de_CH", "sr@latin") picks the
    // translated name. Fails when the text has no such group.
    static std::expected<DesktopEntry, Error> parse(
        const QByteArray& text, const QString& path, const QString& locale);
    // Reads the file at `path`, in the language `locale` names ("de_DE"): the user's, not the
    // interface's.
    static std::expected<DesktopEntry, Error> load(
        const QString& path, const QString& locale = QLocale::system().name());

    // Splits the Exec value into arguments by the desktop entry quoting rules, field codes still in
    // place. Fails on an unterminated quote or an empty line.
    static std::expected<QStringList, Error> splitExec(const QString& exec);

    // The command that starts this application, with `targets` (file paths or URL texts) put in
    // place of the field codes. Every argument stays one argument whatever it holds: nothing is
    // ever handed to a shell. A command with only %f or %u gets the first target alone.
    std::expected<ExecCommand, Error> command(const QStringList& targets = {}) const;

    // Whether it can be launched at all: an application that is not hidden and has a command.
    bool isLaunchable() const;
};

} // namespace pelvane
