/*
 * Puts a small shell script in place of the status line command in Claude Code's settings, and
 * takes it out again. The script pipes its input to the helper program, which is told where to
 * keep the limits, and then runs the user's former command from a file in the data folder. connect
 * writes that script and file before it touches the settings, and disconnect restores the settings
 * before it removes them. Both reach the settings through writeSettings, which saves the old bytes
 * as a backup first. storeLimits is the receiving end that turns status line input into the limits
 * file.
 */
#include "widgets/ai/ClaudeStatusLine.h"

#include "core/AppPaths.h"
#include "core/Texts.h"
#include "core/ai/ClaudeLimits.h"
#include "core/ai/ClaudeStatusLineSettings.h"
#include "core/files/PrivateFile.h"
#include "core/text/ShellQuoting.h"
#include "platform/ForegroundDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace pelvane {

namespace {

constexpr mode_t scriptMode = 0755;
constexpr mode_t privateMode = 0600;

// The last two names are also written into the script's text, so after a change an installed
// script keeps using the old ones until updateScript has run.
const QString scriptName = QStringLiteral("claude-statusline.sh");
const QString previousName = QStringLiteral("claude-statusline-next");
const QString limitsName = QStringLiteral("claude-limits.json");

// The message promises that nothing was changed, so it may be returned only ahead of the first
// write, as connect and disconnect do.
Error editFailure()
{
    return Error {
        Text::localized("~/.claude/settings.json isn’t plain JSON or has an unusual status line. Nothing was "
                        "changed.")};
}

// Three bytes long; the code that cuts the mark off relies on that length.
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

Error unsafe(const QString& what)
{
    return Error {QStringLiteral("The path \"%1\" cannot be handed to the shell safely.").arg(what)};
}

// A folder that already exists counts as success, so callers need not look first.
std::expected<void, Error> makeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return std::unexpected(Error {QStringLiteral("The folder \"%1\" could not be created.").arg(folder)});
    return {};
}

// Where the settings text is written and with which mode. A link is followed only to an existing
// regular file of this user, which is then replaced beside itself, so the link stays a link.
struct SettingsTarget {
    QString path;
    mode_t mode;
};

std::expected<SettingsTarget, Error> settingsTarget(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    // lstat describes the link itself rather than what it points to, which is how a link is told
    // from a plain file here.
    if (::lstat(native.constData(), &info) != 0)
        return SettingsTarget {path, privateMode}; // a new file; it may hold tokens
    // Keeps the permissions the file has: a mode of 0100644 masked with 07777 leaves 0644.
    if (S_ISREG(info.st_mode))
        return SettingsTarget {path, mode_t(info.st_mode & 07777)};
    // The second call overwrites info with the link's target, so the type, owner and mode that
    // follow are the target's. A link that leads nowhere fails here and is refused.
    if (S_ISLNK(info.st_mode) && ::stat(native.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && info.st_uid == ::geteuid())
        return SettingsTarget {QFileInfo(path).canonicalFilePath(), mode_t(info.st_mode & 07777)};
    return std::unexpected(Error {
        QStringLiteral("\"%1\" is not a file of yours, nor a link to one; it was left as it is.").arg(path)});
}

} // namespace

// The helper is this very executable, which the script starts with the store option.
ClaudeStatusLine::Paths ClaudeStatusLine::defaultPaths()
{
    return Paths {QDir::homePath(), applicationSupportDirectory() + QStringLiteral("/pelvane"),
        QCoreApplication::applicationFilePath()};
}

ClaudeStatusLine::ClaudeStatusLine(ForegroundDialogs& dialogs, Paths paths)
    : m_dialogs(dialogs)
    , m_paths(std::move(paths))
{ }

QString ClaudeStatusLine::settingsPath() const
{
    return m_paths.home + QStringLiteral("/.claude/settings.json");
}

QString ClaudeStatusLine::backupPath() const
{
    return settingsPath() + QStringLiteral(".pelvane-backup");
}

QString ClaudeStatusLine::scriptPath() const
{
    return m_paths.dataFolder + u'/' + scriptName;
}

QString ClaudeStatusLine::previousPath() const
{
    return m_paths.dataFolder + u'/' + previousName;
}

QString ClaudeStatusLine::limitsPath() const
{
    return m_paths.dataFolder + u'/' + limitsName;
}

// The exact command text that connect puts into the settings. isConnected compares against it as a
// whole, so another data folder gives another hook, and an earlier connection is then not
// recognized.
std::expected<QString, Error> ClaudeStatusLine::hook() const
{
    const auto script = shellDoubleQuoted(scriptPath());
    if (!script)
        return std::unexpected(unsafe(scriptPath()));
    return QStringLiteral("sh ") + *script;
}

// The input is read once into a variable because two programs need it. The helper's error output
// is dropped to keep it out of the status line. The former command is read from its file at run
// time, so its text never has to be quoted into the script.
std::expected<QByteArray, Error> ClaudeStatusLine::script() const
{
    const auto folder = shellDoubleQuoted(m_paths.dataFolder);
    if (!folder)
        return std::unexpected(unsafe(m_paths.dataFolder));
    const auto helper = shellDoubleQuoted(m_paths.helper);
    if (m_paths.helper.isEmpty() || !helper)
        return std::unexpected(unsafe(m_paths.helper));
    // All the arguments are filled in by a single arg call, so a path that itself contains
    // something like %3 is not expanded again.
    const QString text = QStringLiteral("#!/bin/sh\n"
                                        "# Added by pelvane (AI Usage widget → Connect Claude Code).\n"
                                        "# Keeps Claude's plan limits for the widget, then runs your own\n"
                                        "# status line. Disconnect in the widget puts the old one back.\n"
                                        "input=$(cat)\n"
                                        "dir=%1\n"
                                        "printf '%s' \"$input\" | %2 %3 \\\n"
                                        "    \"$dir/%4\" 2>/dev/null\n"
                                        "if [ -s \"$dir/%5\" ]; then\n"
                                        "    printf '%s' \"$input\" | sh -c \"$(cat \"$dir/%5\")\"\n"
                                        "fi\n")
                             .arg(*folder, *helper, QLatin1StringView(storeOption), limitsName, previousName);
    return text.toUtf8();
}

// Returns the text without its byte order mark; a read that yields no content counts as empty
// text. Callers that will write pass both pointers, so that the mark can be put back and the exact
// old bytes backed up.
std::expected<QString, Error> ClaudeStatusLine::readSettings(bool* bom, QByteArray* bytes) const
{
    const auto read = PrivateFile::read(settingsPath(), maxSettingsSize);
    if (!read)
        return std::unexpected(read.error());
    const QByteArray all = read->value_or(QByteArray());
    if (bytes)
        *bytes = all;
    // Every edit goes through text, and only UTF-8 comes back from text as the same bytes: a file in
    // another encoding is left alone rather than written back changed.
    const bool hasMark = all.startsWith(byteOrderMark);
    const QByteArrayView body = QByteArrayView(all).sliced(hasMark ? 3 : 0);
    if (!body.isValidUtf8())
        return std::unexpected(
            Error {Text::localized("~/.claude/settings.json is not in UTF-8, so it could not "
                                   "be changed without changing other text. Nothing was "
                                   "changed.")});
    if (bom)
        *bom = hasMark;
    return QString::fromUtf8(body);
}

// Settings that cannot be read count as not connected, so updateScript leaves everything alone in
// that case.
bool ClaudeStatusLine::isConnected() const
{
    const auto hook = this->hook();
    const auto text = readSettings();
    if (!hook || !text)
        return false;
    const auto command = ClaudeStatusLineSettings::command(*text);
    return command && *command == *hook;
}

// False means either that the user declined or that connecting failed; a failure has already been
// shown by then.
bool ClaudeStatusLine::confirmAndConnect()
{
    const AlertAnswer answer = m_dialogs.runAlert(Alert {
        AlertStyle::informational,
        Text::localized("Show Claude’s exact plan limits?"),
        Text::localized(
            "pelvane changes the status line in ~/.claude/settings.json, so Claude Code passes it the "
            "session and weekly limits. Your current status line keeps working, and Disconnect puts it "
            "back."),
        {Text::localized("Connect"), Text::localized("Cancel")},
        std::nullopt,
    });
    if (!answer.confirmed())
        return false;
    if (const auto done = connect(); !done) {
        show(done.error());
        return false;
    }
    return true;
}

std::expected<void, Error> ClaudeStatusLine::connect()
{
    // Everything that can refuse does so before the first file is written.
    const auto hook = this->hook();
    if (!hook)
        return std::unexpected(hook.error());
    const auto script = this->script();
    if (!script)
        return std::unexpected(script.error());
    if (const auto target = settingsTarget(settingsPath()); !target)
        return std::unexpected(target.error());
    bool bom = false;
    QByteArray oldBytes;
    const auto old = readSettings(&bom, &oldBytes);
    if (!old)
        return std::unexpected(old.error());
    const auto edited = ClaudeStatusLineSettings::connect(*old, *hook);
    if (!edited)
        return std::unexpected(editFailure());

    if (auto made = makeFolder(m_paths.dataFolder); !made)
        return made;
    // The script is in place before the settings name it, so Claude Code is never pointed at a
    // file that has yet to be written.
    if (auto written = PrivateFile::write(scriptPath(), *script, scriptMode); !written)
        return written;
    // The hook is already there, and only the script needed renewing. Going on would replace the
    // backup of the user's own settings with a copy of the connected ones.
    if (edited->text == *old)
        return {};
    if (edited->former) {
        // The former command may carry tokens.
        if (auto written = PrivateFile::write(previousPath(), edited->former->toUtf8(), privateMode);
            !written)
            return written;
    } else {
        // The script runs whatever non-empty command file it finds, so one left from an earlier
        // connection must go when there is no former command.
        QFile::remove(previousPath());
    }
    return writeSettings(edited->text, bom, oldBytes);
}

std::expected<void, Error> ClaudeStatusLine::updateScript()
{
    if (!isConnected())
        return {};
    const auto script = this->script();
    if (!script)
        return std::unexpected(script.error());
    const auto current = PrivateFile::read(scriptPath(), maxSettingsSize);
    // Skips the write only if the script could be read, exists and matches byte for byte; a
    // missing or unreadable one is written anew.
    if (current && *current && **current == *script)
        return {};
    if (auto made = makeFolder(m_paths.dataFolder); !made)
        return made;
    return PrivateFile::write(scriptPath(), *script, scriptMode);
}

std::expected<void, Error> ClaudeStatusLine::disconnect()
{
    // A former command that is there but cannot be read is not taken for none: that would drop it.
    const auto previousBytes = PrivateFile::read(previousPath(), maxFormerCommandSize);
    if (!previousBytes)
        return std::unexpected(previousBytes.error());
    // An empty file means the same as none: there was no former command.
    std::optional<QString> previous;
    if (*previousBytes && !(*previousBytes)->isEmpty())
        previous = QString::fromUtf8(**previousBytes);

    bool bom = false;
    QByteArray oldBytes;
    const auto old = readSettings(&bom, &oldBytes);
    if (!old)
        return std::unexpected(old.error());
    const auto hook = this->hook();
    if (!hook)
        return std::unexpected(hook.error());

    // The backup connect made, when the file is still exactly what connect made of it: the user's
    // own bytes come back as they were, escapes, line ends and all.
    const auto backup = PrivateFile::read(backupPath(), maxSettingsSize);
    // A backup is used only if it proves to be the origin of the current file. connect's edit is
    // repeated on it, and the result must equal the present text and yield the same former
    // command. If the user has changed another setting since, the texts differ and the edit
    // further down is used, which keeps that change.
    if (backup && *backup && (*backup)->startsWith(byteOrderMark) == bom) {
        const QByteArrayView body = QByteArrayView(**backup).sliced(bom ? 3 : 0);
        const auto reconnected = ClaudeStatusLineSettings::connect(QString::fromUtf8(body), *hook);
        // The validity test matters because decoding replaces bad bytes, which could hide a
        // difference.
        if (body.isValidUtf8() && reconnected && reconnected->text == *old
            && reconnected->former == previous) {
            // The connected settings become the new backup here; the restored bytes are already in
            // memory, so overwriting that file does not harm them.
            if (auto written = writeSettings(**backup, oldBytes); !written)
                return written;
            // Removed only after the settings are written. If that write fails, the hook still
            // finds its script and the former command.
            QFile::remove(previousPath());
            QFile::remove(scriptPath());
            QFile::remove(limitsPath());
            return {};
        }
    }

    // Works on the current text, so edits made since connecting survive.
    const auto edited = ClaudeStatusLineSettings::disconnect(*old, *hook, previous);
    if (!edited) {
        // The failure carries either an error with its own message, which is passed on, or a
        // reason that gets the general one.
        if (const auto* error = std::get_if<Error>(&edited.error()))
            return std::unexpected(*error);
        return std::unexpected(editFailure());
    }
    // Equal texts need no write and no new backup, but the files in the data folder are still
    // cleared away.
    if (*edited != *old) {
        if (auto written = writeSettings(*edited, bom, oldBytes); !written)
            return written;
    }
    QFile::remove(previousPath());
    QFile::remove(scriptPath());
    QFile::remove(limitsPath());
    return {};
}

// Turns edited text back into bytes, with the mark in front if the file had one.
std::expected<void, Error> ClaudeStatusLine::writeSettings(
    const QString& text, bool bom, const QByteArray& old)
{
    return writeSettings((bom ? QByteArray(byteOrderMark) : QByteArray()) + text.toUtf8(), old);
}

std::expected<void, Error> ClaudeStatusLine::writeSettings(const QByteArray& bytes, const QByteArray& old)
{
    if (auto made = makeFolder(QFileInfo(settingsPath()).absolutePath()); !made)
        return made;
    const auto target = settingsTarget(settingsPath());
    if (!target)
        return std::unexpected(target.error());
    // The backup keeps the bytes as they were read, not a copy made from text.
    if (!old.isEmpty()) {
        // A failed backup stops here, before the settings are touched. When the old content was
        // empty there is nothing to save, and an earlier backup stays as it is.
        if (auto written = PrivateFile::write(backupPath(), old, privateMode); !written)
            return written;
    }
    // For a link this is the file it leads to, while the backup lies beside the link.
    return PrivateFile::write(target->path, bytes, target->mode);
}

void ClaudeStatusLine::show(const Error& error)
{
    m_dialogs.showFailure(Text::localized("Couldn’t change Claude Code’s settings"), error.description);
}

// Returns 0 when the limits were stored and 1 otherwise. Input that is too long or has no usable
// limits leaves the stored file as it was.
int ClaudeStatusLine::storeLimits(QIODevice& input, const QString& limitsPath)
{
    // A blocking read gives nothing only at the end of the input (or on an error).
    QByteArray bytes;
    while (bytes.size() <= maxStatusInputSize) {
        // Asks for one byte more than is allowed, so that too much can be told from just enough:
        // with a maximum of 10, an input of 10 bytes ends the loop at 10 and passes, while a
        // longer one reaches 11 and is refused.
        const QByteArray chunk = input.read(maxStatusInputSize + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > maxStatusInputSize)
        return 1;
    const auto limits = ClaudeLimits::fromStatusLine(bytes);
    if (!limits)
        return 1;
    return PrivateFile::write(limitsPath, *limits, privateMode) ? 0 : 1;
}

} // namespace pelvane
