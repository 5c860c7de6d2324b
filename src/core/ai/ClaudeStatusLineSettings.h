#pragma once

#include "core/Error.h"

#include <QString>
#include <QStringList>

#include <expected>
#include <optional>
#include <variant>

namespace pelvane {

// Edits the text of Claude Code's settings file so that its "statusLine" runs our hook, and back.
// The user's text is edited in place wherever possible, so formatting, key order and every other
// member stay as they were, and every edit is read back before it is handed out. Texts in, texts out.
struct ClaudeStatusLineSettings {
    enum class EditError {
        // Neither blank nor a JSON object.
        unreadable,
        // The text to replace is not there, or the edit does not read back as intended.
        notFound,
    };
    using DisconnectError = std::variant<EditError, Error>;

    struct Connected {
        QString text;
        // The command that was there, to be put back later; none when there was none or it was
        // the hook already.
        std::optional<QString> former;
    };

    // statusLine.command, when statusLine is an object with a string "command".
    static std::expected<std::optional<QString>, EditError> command(const QString& text);
    // Points statusLine at `hook`. A statusLine of another shape, or a second statusLine member, is
    // left alone (notFound): Claude Code might go on using it. So is a file without one that names
    // "statusLine" inside another member: the entry added could not be taken out again.
    static std::expected<Connected, EditError> connect(const QString& text, const QString& hook);
    // Undoes connect: puts `previous` back, or without one removes the entry, byte for byte when
    // connect's entry stands as it was written. Another command than `hook` is left alone.
    static std::expected<QString, DisconnectError> disconnect(
        const QString& text, const QString& hook, const std::optional<QString>& previous);

    // The JSON literals a command may be written as: "/" plain first, then escaped.
    static QStringList literals(const QString& command);
    // The member connect inserts, without its leading indentation.
    static QString entry(const QString& hook);
};

} // namespace pelvane
