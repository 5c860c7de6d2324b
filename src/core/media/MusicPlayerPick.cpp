#include "core/media/MusicPlayerPick.h"

#include <algorithm>

namespace pelvane {

namespace {

QString withoutDesktopSuffix(QString id)
{
    if (id.endsWith(QLatin1String(".desktop")))
        id.chop(8);
    return id.toLower();
}

// Whether the player stands for the application with desktop file id `id` (lower case, no
// ".desktop"): its desktop entry is that id, or its name after the prefix is, with or without an
// instance suffix (".instance42"), or is the id's last part ("rhythmbox" of "org.gnome.Rhythmbox").
bool names(const MusicPlayerPick::Candidate& player, const QString& id)
{
    if (!player.desktopEntry.isEmpty() && withoutDesktopSuffix(player.desktopEntry) == id)
        return true;
    const QString suffix = player.busName.mid(qsizetype(sizeof(MusicPlayerPick::namePrefix) - 1)).toLower();
    const QString base = suffix.section(u'.', 0, 0);
    const QString last = id.section(u'.', -1);
    return suffix == id || base == id || base == last;
}

} // namespace

std::optional<QString> MusicPlayerPick::music(
    const QList<Candidate>& players, const QStringList& defaultAudioApplications)
{
    QList<Candidate> eligible;
    for (const Candidate& player : players) {
        if (player.busName.startsWith(QLatin1String(namePrefix))
            && player.busName.size() > qsizetype(sizeof(namePrefix) - 1)
            && player.busName != QLatin1String(spotifyName) && player.busName != QLatin1String(proxyName))
            eligible << player;
    }
    std::sort(eligible.begin(), eligible.end(),
        [](const Candidate& a, const Candidate& b) { return a.busName < b.busName; });
    for (const QString& application : defaultAudioApplications) {
        const QString id = withoutDesktopSuffix(application);
        for (const Candidate& player : eligible) {
            if (names(player, id))
                return player.busName;
        }
    }
    if (eligible.isEmpty())
        return std::nullopt;
    return eligible.first().busName;
}

} // namespace pelvane
