#pragma once

#include "platform/SoundPlayer.h"

#include <QSet>
#include <QStringList>

namespace pelvane {

// A sound player that plays nothing and records what it was asked, as "play Glass" and
// "stop Glass", in order. Only the names in `available` exist.
class RecordingSoundPlayer : public SoundPlayer {
public:
    QSet<QString> available {QStringLiteral("Sosumi"), QStringLiteral("Glass")};
    QStringList calls;

    bool exists(const QString& name) const override { return available.contains(name); }
    void play(const QString& name) override { calls << QStringLiteral("play ") + name; }
    void stop(const QString& name) override { calls << QStringLiteral("stop ") + name; }

    // How many times the sound was started.
    qsizetype plays(const QString& name) const { return calls.count(QStringLiteral("play ") + name); }
};

} // namespace pelvane
