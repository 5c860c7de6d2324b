/*
 * Decides once, at construction, which language the program runs in, and sets the process-wide
 * locale, region and translators to match. The stored override comes first, then the system's
 * languages, then English. Later choices change only the stored setting; the running language
 * stays until relaunch() starts a successor and quits. Destruction puts the earlier locale and
 * region back, so instances that overlap must end in reverse order.
 */
#include "app/AppLanguage.h"

#include "platform/ProcessLauncher.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace pelvane {

namespace {

// The first of `languages` the program has texts in, else English. "de-AT" and "de_DE" are German.
QString firstKnown(const QStringList& languages)
{
    // Languages without texts are skipped, not taken as English: "fr-FR", "de-AT" gives "de".
    for (const QString& language : languages) {
        const QString code = language.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (code == AppLanguage::english || code == AppLanguage::german)
            return code;
    }
    return AppLanguage::english;
}

} // namespace

// pick() reads m_services, so that member must be initialized before m_running. The earlier locale
// and region are captured here because the body replaces both. An empty folder installs no
// translators.
AppLanguage::AppLanguage(Services services, const QString& translations)
    : m_services(std::move(services))
    , m_running(pick())
    , m_previousLocale()
    , m_previousRegion(Region::current())
{
    QLocale::setDefault(runLocale(m_services.system, m_running));
    Region::setCurrent(m_services.system);
    if (!translations.isEmpty())
        load(translations);
}

AppLanguage::~AppLanguage()
{
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    QLocale::setDefault(m_previousLocale);
    Region::setCurrent(m_previousRegion);
}

QLocale AppLanguage::runLocale(const QLocale& system, const QString& language)
{
    const QLocale::Language wanted = language == german ? QLocale::German : QLocale::English;
    // A C locale (LANG=C, C.UTF-8) names no language and no region: it reads as English, its dates
    // too (its own day names are numbers, its times carry seconds).
    if (system.language() == QLocale::C)
        return QLocale(wanted);
    // A matching system locale is kept whole. Otherwise only the language changes: de_AT with
    // English asks for English in Austria.
    return system.language() == wanted ? system : QLocale(wanted, system.territory());
}

QString AppLanguage::translationsFolder()
{
    const QDir beside(QCoreApplication::applicationDirPath());
    const QString built = beside.filePath(QStringLiteral("translations"));
    if (QFileInfo(built).isDir())
        return built;
    // From /usr/bin this gives /usr/share/pelvane/translations. Whether it exists is not checked
    // here; a wrong folder shows up as a failed load.
    return QDir::cleanPath(beside.filePath(QStringLiteral("../share/pelvane/translations")));
}

void AppLanguage::load(const QString& translations)
{
    if (m_running != german)
        return; // the program's texts are English
    install(QStringLiteral("pelvane_") + m_running, translations,
        QStringLiteral("pelvane: could not load the German texts from ") + translations);
    // Qt's own texts (the menus of its text fields, its dialog buttons, key names), whether or not
    // the program's own loaded.
    install(QStringLiteral("qtbase_") + m_running, m_services.qtTranslations,
        QStringLiteral("pelvane: Qt's German texts are not installed; its menus and buttons stay English"));
}

// Qt does not take ownership of an installed translator, so m_translators keeps it alive. A failed
// load is logged and the texts stay untranslated.
void AppLanguage::install(const QString& name, const QString& folder, const QString& failure)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder)) {
        SystemLog::shared().write(failure);
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    m_translators.push_back(std::move(translator));
}

QStringList AppLanguage::storedList() const
{
    const std::optional<QVariant> stored = m_services.defaults.value(overrideKey);
    if (!stored)
        return {};
    // The settings file gives a list of one back as its one text.
    if (stored->typeId() == QMetaType::QString)
        return {stored->toString()};
    if (stored->typeId() == QMetaType::QStringList)
        return stored->toStringList();
    if (stored->typeId() == QMetaType::QVariantList) {
        QStringList texts;
        // One element that is not text discards the whole list, which then counts as no override.
        for (const QVariant& element : stored->toList()) {
            if (element.typeId() != QMetaType::QString)
                return {};
            texts.append(element.toString());
        }
        return texts;
    }
    return {};
}

// Empty entries are dropped first, so a list of nothing else falls back to the system's languages.
// A stored "fr" does not: it gives English.
QString AppLanguage::pick() const
{
    QStringList stored = storedList();
    stored.removeAll(QString());
    return firstKnown(stored.isEmpty() ? m_services.systemLanguages : stored);
}

// Looks at the first entry only; a name that is no Choice reads as system.
AppLanguage::Choice AppLanguage::current() const
{
    const QStringList stored = storedList();
    return stored.isEmpty() ? Choice::system : fromRawName<Choice>(stored.first()).value_or(Choice::system);
}

// Compares languages, not choices: switching from system to German on a German system needs no
// restart.
bool AppLanguage::needsRestart() const
{
    return pick() != m_running;
}

void AppLanguage::apply(Choice choice)
{
    // Removing the key, rather than storing a name for it, is what lets pick() reach the system's
    // languages again.
    if (choice == Choice::system)
        m_services.defaults.removeValue(overrideKey);
    else
        m_services.defaults.setValue(overrideKey, QStringList {rawName(choice)});
}

// After "-c" and the script, a shell takes the next word as $0, so the process id arrives as $1
// and the program's path as $2.
QStringList AppLanguage::relaunchArguments(qint64 pid, const QString& program)
{
    return {QStringLiteral("-c"), relaunchScript, QStringLiteral("relaunch"), QString::number(pid), program};
}

void AppLanguage::relaunch()
{
    const auto started = m_services.launcher.startSuccessor(relaunchShell,
        relaunchArguments(QCoreApplication::applicationPid(), QCoreApplication::applicationFilePath()));
    // Quitting comes only after the successor has started; if that fails, this process keeps
    // running.
    if (!started) {
        SystemLog::shared().write(
            QStringLiteral("pelvane: could not relaunch: ") + started.error().description);
        return;
    }
    m_services.quit();
}

} // namespace pelvane
