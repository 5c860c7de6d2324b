/*
 * Plays and stops a small fixed set of sounds through one libcanberra context. A name is looked up
 * in one table, which gives both the theme's sound and the playback id that a later stop needs.
 * The context is opened by the first play whose sound file exists, and a failure to open it is
 * remembered so that later plays return at once.
 */
#include "platform/linux/CanberraSoundPlayer.h"

#include "platform/SystemLog.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <canberra.h>

#include <array>
#include <utility>

namespace pelvane {

namespace {

// The program's sound names and the theme's sounds that stand for them; a sound's playback id is
// its place in this table plus one, so stopping one sound leaves the others playing.
constexpr std::array<std::pair<const char*, const char*>, 2> soundTable {{
    {"Sosumi", "alarm-clock-elapsed"},
    {"Glass", "complete"},
}};

std::optional<uint32_t> playbackID(const QString& name)
{
    // "Sosumi" gets id 1 and "Glass" gets id 2, so reordering the table changes the ids of both
    // play() and stop() together.
    for (std::size_t i = 0; i < soundTable.size(); ++i) {
        if (name == QLatin1String(soundTable[i].first))
            return uint32_t(i + 1);
    }
    return std::nullopt;
}

} // namespace

CanberraSoundPlayer::CanberraSoundPlayer(std::optional<QStringList> dataFolders)
    : m_dataFolders(dataFolders ? std::move(*dataFolders)
                                : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
{ }

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

std::optional<QString> CanberraSoundPlayer::themeSound(const QString& name)
{
    for (const auto& [ours, theirs] : soundTable) {
        if (name == QLatin1String(ours))
            return QString::fromLatin1(theirs);
    }
    return std::nullopt;
}

bool CanberraSoundPlayer::exists(const QString& name) const
{
    const auto sound = themeSound(name);
    if (!sound)
        return false;
    // With the folder /usr/share, "Glass" is looked for as
    // /usr/share/sounds/freedesktop/stereo/complete.oga, then .ogg, then .wav; the first regular
    // file found settles it.
    for (const QString& folder : m_dataFolders) {
        const QString base = folder + QStringLiteral("/sounds/freedesktop/stereo/") + *sound;
        for (const char* suffix : {".oga", ".ogg", ".wav"}) {
            if (QFileInfo(base + QLatin1String(suffix)).isFile())
                return true;
        }
    }
    return false;
}

void CanberraSoundPlayer::play(const QString& name)
{
    const auto sound = themeSound(name);
    const auto id = playbackID(name);
    // Checked before the context is asked for, so a missing sound neither opens the sound system
    // nor uses up the single log line.
    if (!sound || !id || !exists(name))
        return;
    ca_context* context = this->context();
    if (!context)
        return;
    const QByteArray eventID = sound->toUtf8();
    // The property list is variadic and must end with a null pointer. The call does not wait for
    // the sound to end.
    if (const int error = ca_context_play(context, *id, CA_PROP_EVENT_ID, eventID.constData(), nullptr);
        error != CA_SUCCESS)
        reportOnce(error);
}

void CanberraSoundPlayer::stop(const QString& name)
{
    const auto id = playbackID(name);
    // Reads the member, not context(): with nothing opened there is nothing to cancel, and
    // stopping must not open the sound system.
    if (id && m_context)
        ca_context_cancel(m_context, *id);
}

ca_context* CanberraSoundPlayer::context()
{
    // After a failed opening this returns null without another attempt.
    if (m_context || m_openFailed)
        return m_context;
    ca_context* made = nullptr;
    int error = ca_context_create(&made);
    if (error == CA_SUCCESS)
        error = ca_context_open(made);
    if (error != CA_SUCCESS) {
        // Creation may have succeeded and only the opening failed; the new context is then still
        // ours to destroy.
        if (made)
            ca_context_destroy(made);
        m_openFailed = true;
        reportOnce(error);
        return nullptr;
    }
    m_context = made;
    return m_context;
}

void CanberraSoundPlayer::reportOnce(int error)
{
    // An alarm repeats its sound every two seconds: one line per run is enough.
    if (std::exchange(m_reported, true))
        return;
    SystemLog::shared().write(QStringLiteral("pelvane: could not play sounds, they stay silent: ")
        + QString::fromUtf8(ca_strerror(error)));
}

} // namespace pelvane
