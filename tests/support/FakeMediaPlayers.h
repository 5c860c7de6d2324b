#pragma once

#include "platform/MediaPlayers.h"

#include <QHash>
#include <QStringList>

#include <deque>

namespace pelvane {

// Music players for tests: which run and which are installed is set by the test, queries wait until
// the test answers them, and every exchange is recorded in order ("query music", "send spotify
// playPause", "seek music /t 200000000 0", "volume spotify 1").
class FakeMediaPlayers final : public MediaPlayers {
public:
    QHash<MusicPlayer, bool> running;
    QHash<MusicPlayer, QString> installed; // application URL text
    QStringList log;
    bool watching = false;
    std::deque<std::pair<MusicPlayer, std::function<void(Query)>>> pendingQueries;
    std::deque<std::function<void()>> pendingCommands;

    bool isRunning(MusicPlayer player) const override { return running.value(player); }
    std::optional<QString> applicationURL(MusicPlayer player) const override
    {
        const auto found = installed.constFind(player);
        return found == installed.cend() ? std::nullopt : std::optional(*found);
    }
    void query(MusicPlayer player, std::function<void(Query)> done) override
    {
        log << "query " + rawName(player);
        pendingQueries.emplace_back(player, std::move(done));
    }
    void send(MusicPlayer player, NowPlayingCommand command, std::function<void()> done) override
    {
        static const char* names[] = {"playPause", "next", "previous"};
        log << "send " + rawName(player) + " " + names[int(command)];
        pendingCommands.push_back(std::move(done));
    }
    void seek(MusicPlayer player, const QString& trackID, qint64 position, qint64 offset) override
    {
        log << QStringLiteral("seek %1 %2 %3 %4").arg(rawName(player), trackID).arg(position).arg(offset);
    }
    void setVolume(MusicPlayer player, double volume) override
    {
        log << QStringLiteral("volume %1 %2").arg(rawName(player)).arg(volume);
    }
    void setWatching(bool on) override { watching = on; }

    // Answers the oldest query waiting.
    void answer(Query result)
    {
        auto [player, done] = std::move(pendingQueries.front());
        pendingQueries.pop_front();
        done(std::move(result));
    }
    // Which player the oldest query asks.
    MusicPlayer nextQueried() const { return pendingQueries.front().first; }
    void finishCommands()
    {
        while (!pendingCommands.empty()) {
            auto done = std::move(pendingCommands.front());
            pendingCommands.pop_front();
            if (done)
                done();
        }
    }

    // A player's properties as the parse reads them.
    static QVariantMap properties(const QString& status, const QString& title, double seconds = 200,
        double position = 10, std::optional<double> volume = 0.5, const QString& art = {},
        const QString& trackID = QStringLiteral("/t/1"))
    {
        QVariantMap metadata {{"xesam:title", title}, {"mpris:trackid", trackID},
            {"mpris:length", qlonglong(seconds * 1'000'000)}};
        if (!art.isEmpty())
            metadata.insert("mpris:artUrl", art);
        QVariantMap result {{"PlaybackStatus", status}, {"Metadata", metadata},
            {"Position", qlonglong(position * 1'000'000)}};
        if (volume)
            result.insert("Volume", *volume);
        return result;
    }
};

} // namespace pelvane
