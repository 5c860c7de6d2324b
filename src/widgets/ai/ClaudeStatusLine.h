#pragma once

#include "widgets/ai/StatusLineConnection.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <expected>

namespace pelvane {

class ForegroundDialogs;

// Connects the AI usage widget to Claude Code's status line and back. Connecting writes a small
// shell script into our data folder and makes it Claude Code's status-line command: each time
// Claude Code draws its status line, the script has this program store the plan limits, then runs
// the user's former status-line command with the same input. Everything lives in files; nothing is
// kept in memory.
class ClaudeStatusLine final : public StatusLineConnection {
public:
    // The command-line mode the script runs: `pelvane --store-claude-limits <limits file>`.
    static constexpr char storeOption[] = "--store-claude-limits";
    static constexpr qint64 maxSettingsSize = 16 * 1024 * 1024;
    static constexpr qint64 maxStatusInputSize = 4 * 1024 * 1024;
    static constexpr qint64 maxFormerCommandSize = 1024 * 1024;

    struct Paths {
        QString home; // the user's home folder, holding ".claude"
        QString dataFolder; // our folder, holding the script, the former command and the limits
        QString helper; // this program, as the script runs it
    };
    // The user's home, "pelvane" in the application-support folder and this executable.
    static Paths defaultPaths();

    // `dialogs` must outlive this.
    ClaudeStatusLine(ForegroundDialogs& dialogs, Paths paths = defaultPaths());

    bool isConnected() const override;
    bool confirmAndConnect() override;
    std::expected<void, Error> disconnect() override;
    void show(const Error& error) override;
    std::expected<void, Error> connect();
    // While connected, writes the script anew when it no longer runs this program as it is now
    // (moved, reinstalled): run at each start, so the limits keep coming.
    std::expected<void, Error> updateScript();

    QString settingsPath() const;
    QString backupPath() const;
    QString scriptPath() const;
    QString previousPath() const;
    QString limitsPath() const;
    // `sh "<script>"`; an error for a script path the shell could not be given safely.
    std::expected<QString, Error> hook() const;
    // The script's text; an error as for hook().
    std::expected<QByteArray, Error> script() const;

    // The helper mode: reads Claude Code's status-line input from `input` and writes its plan limits
    // to `limitsPath`. Returns the exit status: 0 when written, 1 when there was nothing to write or
    // writing failed (an existing limits file is then kept).
    static int storeLimits(QIODevice& input, const QString& limitsPath);

private:
    // The settings as text, without a leading byte-order mark, which `bom` then tells of; an error
    // for text that is not UTF-8, which could not be written back as it was.
    std::expected<QString, Error> readSettings(bool* bom = nullptr, QByteArray* bytes = nullptr) const;
    std::expected<void, Error> writeSettings(const QString& text, bool bom, const QByteArray& old);
    std::expected<void, Error> writeSettings(const QByteArray& bytes, const QByteArray& old);

    ForegroundDialogs& m_dialogs;
    Paths m_paths;
};

} // namespace pelvane
