#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

#include <optional>

struct ca_context;

namespace pelvane {

// Named sounds from the freedesktop sound theme, played through libcanberra. Each name the program
// uses stands for one sound of the theme; a name exists when the theme holds its file.
//
// Where there is no sound system (a machine without audio, a test server) every sound is silent
// and the first failure of the run is logged, once.
class CanberraSoundPlayer final : public SoundPlayer {
public:
    // The folders searched for the theme: `dataFolders` (each holding "sounds/freedesktop"), by
    // default the XDG data folders.
    explicit CanberraSoundPlayer(std::optional<QStringList> dataFolders = std::nullopt);
    ~CanberraSoundPlayer() override;

    // The theme's sound for a name the program uses; none for any other name.
    static std::optional<QString> themeSound(const QString& name);

    bool exists(const QString& name) const override;
    void play(const QString& name) override;
    void stop(const QString& name) override;

private:
    // The context, opened on first use; none once opening has failed.
    ca_context* context();
    void reportOnce(int error);

    QStringList m_dataFolders;
    ca_context* m_context = nullptr;
    bool m_openFailed = false;
    bool m_reported = false;
};

} // namespace pelvane
