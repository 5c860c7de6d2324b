#pragma once

#include "core/RawNames.h"
#include "core/time/Region.h"

#include <QLatin1String>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pelvane {

class ProcessLauncher;
class UserDefaults;

// The language of the interface: the system's, English or German, whatever the system says. The
// choice is stored as a language list in the defaults and read only when the program starts, so it
// takes effect after a restart, which the program can do itself.
//
// While it lives, the catalogues of the language this run picked are loaded into the application.
// Main thread only.
class AppLanguage final {
public:
    enum class Choice { system, english, german };

    // The defaults key of the stored language list; absent for the system's language.
    static constexpr QLatin1String overrideKey {"AppleLanguages"};
    // The languages the program has texts in: English, the language of its sources, and German.
    static constexpr QLatin1String english {"en"};
    static constexpr QLatin1String german {"de"};
    // The relaunch: a shell waits until this process has ended (so the new one gets the one-Dock
    // lock), then becomes the program. The process id and the path are the script's arguments $1
    // and $2, never part of the script's text.
    static constexpr QLatin1String relaunchShell {"/bin/sh"};
    static constexpr QLatin1String relaunchScript {
        "while kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done; exec \"$2\""};

    struct Services {
        UserDefaults& defaults;
        ProcessLauncher& launcher;
        // The user's languages, most wanted first, as the system gives them ("de-DE", "en").
        QStringList systemLanguages;
        // Ends the program the usual way, which writes the layout and restores the system Dock.
        std::function<void()> quit;
        // The user's region as the environment sets it: it keeps its say over dates and numbers in
        // either language. (Qt's system locale takes its language from LANGUAGE while its names come
        // from LC_TIME, so it cannot tell which language it names days in.)
        QLocale system = Region::fromEnvironment();
        // The folder of Qt's own catalogues (qtbase_de.qm).
        QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    };

    // Picks the language of this run from what is stored now, makes the default locale speak it,
    // and loads its catalogues from the folder `translations` (none: loads nothing). Make it before
    // any text is shown. Its end puts the default locale back.
    explicit AppLanguage(Services services, const QString& translations = {});
    ~AppLanguage();

    // The default locale of a run in `language` ("en" or "de") for a user whose locale is `system`:
    // the system's own when it speaks that language, else the language with the system's region, so
    // weekday and month names and date formats follow the interface; the C locale gives the
    // language alone (English as the United States write it). Qt falls back to the language's main
    // region where it lacks the pair (no de_US).
    static QLocale runLocale(const QLocale& system, const QString& language);

    // The folder beside the executable that holds the catalogues: "translations" in a build, the
    // installed "share/pelvane/translations" otherwise.
    static QString translationsFolder();

    // The language this run uses: english or german.
    const QString& running() const { return m_running; }

    // The stored choice. Anything else stored counts as the system's.
    Choice current() const;
    // Whether a restart would pick another language than the one in use.
    bool needsRestart() const;
    // Stores a choice; it takes effect with the next start.
    void apply(Choice choice);
    // Starts a new instance that waits for this one to end, then quits. When the new instance cannot
    // be started, logs why and keeps running.
    void relaunch();

    // The relaunch shell's arguments for the process `pid` and the program at `program`.
    static QStringList relaunchArguments(qint64 pid, const QString& program);

private:
    QStringList storedList() const;
    QString pick() const;
    void load(const QString& translations);
    // Installs the catalogue `name` from `folder`; when it cannot be read, logs `failure`.
    void install(const QString& name, const QString& folder, const QString& failure);

    Services m_services;
    QString m_running;
    QLocale m_previousLocale;
    std::optional<QLocale> m_previousRegion;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

template <> struct EnumNames<AppLanguage::Choice> {
    static constexpr std::array<std::pair<AppLanguage::Choice, const char*>, 3> table {{
        {AppLanguage::Choice::system, "system"},
        {AppLanguage::Choice::english, "en"},
        {AppLanguage::Choice::german, "de"},
    }};
};

} // namespace pelvane
