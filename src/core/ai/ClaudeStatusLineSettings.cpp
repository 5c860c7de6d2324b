/*
 * Points a settings text at a hook command and later undoes it, working on the text itself while
 * using parsed JSON to decide and to check. connect either inserts a new entry after the first
 * brace or swaps the existing command's literal, and returns the former command, which the caller
 * must keep and hand to disconnect. disconnect swaps that command back, or cuts the entry out, and
 * only rewrites the whole object when the cut isn't possible. Replacements and insertions pass
 * through readBack, since a text search alone can hit the wrong place.
 */
#include "core/ai/ClaudeStatusLineSettings.h"

#include "core/json/JsonWriter.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace pelvane {

namespace {

const QString statusLineKey = QStringLiteral("statusLine");
const QString quotedKey = QStringLiteral("\"statusLine\"");

// A second "statusLine" member: which one Claude Code reads is its parser's choice, so neither is
// touched.
bool hasTwoStatusLines(const QString& text)
{
    // Searches the text because a parsed object holds just one member per key. It also counts the
    // name inside nested members, which errs towards leaving the file alone.
    const qsizetype first = text.indexOf(quotedKey);
    return first >= 0 && text.indexOf(quotedKey, first + quotedKey.size()) >= 0;
}

std::expected<QJsonObject, ClaudeStatusLineSettings::EditError> parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Blank text counts as an empty object, so connect can start from an empty file.
    if (trimmed.isEmpty())
        return QJsonObject();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(trimmed.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::unexpected(ClaudeStatusLineSettings::EditError::unreadable);
    return document.object();
}

QString plainLiteral(const QString& command)
{
    return QString::fromUtf8(jsonStringLiteral(command, false));
}

std::expected<QString, ClaudeStatusLineSettings::EditError> insertStatusLine(
    const QString& hook, const QString& text, const QJsonObject& object)
{
    const QString member = QStringLiteral("{\n  ") + ClaudeStatusLineSettings::entry(hook);
    // In a text that parsed as an object, the first brace is the root's. The comma is added only
    // when members follow, as JSON allows none before a closing brace; blank text or an empty
    // object is replaced by a whole new text.
    const qsizetype brace = text.indexOf(u'{');
    if (!object.isEmpty() && brace >= 0)
        return text.left(brace) + member + u',' + text.mid(brace + 1);
    return member + QStringLiteral("\n}\n");
}

std::expected<QString, ClaudeStatusLineSettings::EditError> replace(
    const QString& old, const QString& replacement, QString text)
{
    const qsizetype key = text.indexOf(quotedKey);
    if (key < 0)
        return std::unexpected(ClaudeStatusLineSettings::EditError::notFound);
    // The file may spell the same command with "/" plain or escaped, so both forms are tried. The
    // first match after the key is taken, which can be another value: with "command" as the old
    // command, it could be the "type" value. readBack then refuses the edit.
    for (const QString& form : ClaudeStatusLineSettings::literals(old)) {
        const qsizetype at = text.indexOf(form, key + quotedKey.size());
        if (at >= 0)
            return text.replace(at, form.size(), plainLiteral(replacement));
    }
    return std::unexpected(ClaudeStatusLineSettings::EditError::notFound);
}

// The edited text, if it reads back with `expected` as its command.
std::expected<QString, ClaudeStatusLineSettings::EditError> readBack(
    const QString& text, const std::optional<QString>& expected)
{
    const auto command = ClaudeStatusLineSettings::command(text);
    // Unreadable text, a missing command and a different command all count as a failed edit.
    if (!command || *command != expected)
        return std::unexpected(ClaudeStatusLineSettings::EditError::notFound);
    return text;
}

} // namespace

QStringList ClaudeStatusLineSettings::literals(const QString& command)
{
    return {plainLiteral(command), QString::fromUtf8(jsonStringLiteral(command, true))};
}

QString ClaudeStatusLineSettings::entry(const QString& hook)
{
    // disconnect compares the file with this exact text. A change to its spacing or order would
    // stop entries already written from being recognised, and they would be removed by rewriting
    // the file instead.
    return QStringLiteral("\"statusLine\": {\n    \"type\": \"command\",\n    \"command\": ")
        + plainLiteral(hook) + QStringLiteral("\n  }");
}

std::expected<std::optional<QString>, ClaudeStatusLineSettings::EditError> ClaudeStatusLineSettings::command(
    const QString& text)
{
    const auto object = parse(text);
    if (!object)
        return std::unexpected(object.error());
    const QJsonValue statusLine = object->value(statusLineKey);
    const QJsonValue command
        = statusLine.isObject() ? statusLine.toObject().value(QStringLiteral("command")) : QJsonValue();
    // This is a success holding an empty optional: the text is readable but has no command, which
    // callers tell apart from an error.
    if (!command.isString())
        return std::nullopt;
    return command.toString();
}

std::expected<ClaudeStatusLineSettings::Connected, ClaudeStatusLineSettings::EditError>
ClaudeStatusLineSettings::connect(const QString& text, const QString& hook)
{
    const auto object = parse(text);
    if (!object)
        return std::unexpected(object.error());
    if (hasTwoStatusLines(text))
        return std::unexpected(EditError::notFound);
    // Can be dereferenced without a check, because the same text has already parsed above.
    const auto current = command(text);
    std::expected<QString, EditError> edited;
    if (!*current) {
        // A statusLine of another shape would stay beside ours, and Claude Code might use it. One
        // inside another member would make ours the second in the text, which disconnect then could
        // not tell from a duplicate and would leave in place.
        if (object->contains(statusLineKey) || text.contains(quotedKey))
            return std::unexpected(EditError::notFound);
        edited = insertStatusLine(hook, text, *object);
    } else if (**current == hook) {
        // No former command is reported, otherwise disconnect would later put the hook back in its
        // own place.
        return Connected {text, std::nullopt};
    } else {
        edited = replace(**current, hook, text);
    }
    if (!edited)
        return std::unexpected(edited.error());
    const auto checked = readBack(*edited, hook);
    if (!checked)
        return std::unexpected(checked.error());
    // Hands back the user's earlier command, or none if the entry was inserted.
    return Connected {*checked, *current};
}

std::expected<QString, ClaudeStatusLineSettings::DisconnectError> ClaudeStatusLineSettings::disconnect(
    const QString& text, const QString& hook, const std::optional<QString>& previous)
{
    const auto current = command(text);
    if (!current)
        return std::unexpected(current.error());
    // If the user has since changed or removed the command, that is a success with nothing to do.
    // Testing this before the duplicate check means such a text comes back unchanged rather than
    // as an error.
    if (!*current || **current != hook)
        return text;
    if (hasTwoStatusLines(text))
        return std::unexpected(EditError::notFound);

    if (previous) {
        const auto edited = replace(hook, *previous, text);
        const auto checked = edited ? readBack(*edited, previous) : edited;
        if (!checked)
            return std::unexpected(checked.error());
        return *checked;
    }

    // Connect's own entry, still as it was written: taking exactly it out gives the user's bytes back.
    const QString inserted = QStringLiteral("{\n  ") + entry(hook) + u',';
    // The pattern includes the opening brace and the trailing comma, so the brace is put back and
    // the comma goes with the entry: what followed the user's brace follows it again.
    const qsizetype brace = text.indexOf(u'{');
    if (brace >= 0 && QStringView(text).sliced(brace).startsWith(inserted)) {
        const QString restored = text.left(brace) + u'{' + text.mid(brace + inserted.size());
        // The cut is used only if the rest still parses and has no statusLine; otherwise the
        // slower way below takes over.
        const auto object = parse(restored);
        if (object && !object->contains(statusLineKey))
            return restored;
    }

    // Reached when the entry was reformatted or moved, and also when connect wrote a whole new
    // text, whose entry has no comma after it. The text is rebuilt from the parsed object, so the
    // user's spacing is lost but the other members remain.
    auto object = parse(text);
    if (!object)
        return std::unexpected(object.error());
    object->remove(statusLineKey);
    const auto written = writePlainJson(*object);
    if (!written)
        return std::unexpected(written.error());
    return QString::fromUtf8(*written) + u'\n';
}

} // namespace pelvane
