// Claude Code's settings.json, which the user edits by hand and the AI usage tile edits to connect
// its status line. A connected file runs the hook; disconnecting it gives back the command that was
// there before.
#include "FuzzSupport.h"
#include "core/ai/ClaudeStatusLineSettings.h"

using namespace pelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const QString hook = QStringLiteral("sh \"/home/u/.local/share/pelvane/claude-statusline.sh\"");
    const auto before = ClaudeStatusLineSettings::command(text);
    const auto connected = ClaudeStatusLineSettings::connect(text, hook);
    if (!connected) {
        ClaudeStatusLineSettings::disconnect(text, hook, std::nullopt);
        return 0;
    }
    fuzz::check(before.has_value(), "a file that can be connected can be read");
    const auto command = ClaudeStatusLineSettings::command(connected->text);
    fuzz::check(command && *command == hook, "a connected file runs the hook", connected->text);
    if (*before == hook)
        return 0;
    fuzz::check(connected->former == *before, "connecting keeps the command that was there");
    const auto disconnected = ClaudeStatusLineSettings::disconnect(connected->text, hook, connected->former);
    fuzz::check(disconnected.has_value(), "a connected file can be disconnected", connected->text);
    const auto after = ClaudeStatusLineSettings::command(*disconnected);
    fuzz::check(
        after && *after == *before, "disconnecting gives back the command that was there", *disconnected);
    return 0;
}
