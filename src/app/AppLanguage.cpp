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
    for (const QString& language : languages) {
        const QString code = language.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (code == AppLanguage::english || code == AppLanguage::german)
            return code;
    }
    return AppLanguage::english;
}

} // namespace

AppLanguage::AppLanguage(Services services, const QString& translations)
    : m_services(std::move(services))
    , m_running(pick())
{
    if (!translations.isEmpty())
        load(translations);
}

AppLanguage::~AppLanguage()
{
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
}

QString AppLanguage::translationsFolder()
{
    const QDir beside(QCoreApplication::applicationDirPath());
    const QString built = beside.filePath(QStringLiteral("translations"));
    if (QFileInfo(built).isDir())
        return built;
    return QDir::cleanPath(beside.filePath(QStringLiteral("../share/pelvane/translations")));
}

void AppLanguage::load(const QString& translations)
{
    if (m_running != german)
        return; // the program's texts are English
    auto own = std::make_unique<QTranslator>();
    if (!own->load(QStringLiteral("pelvane_") + m_running, translations)) {
        SystemLog::shared().write(
            QStringLiteral("pelvane: could not load the German texts from ") + translations);
        return;
    }
    QCoreApplication::installTranslator(own.get());
    m_translators.push_back(std::move(own));
    // Qt's own texts (the buttons of its dialogs), when its catalogues are installed.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + m_running, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        m_translators.push_back(std::move(qt));
    }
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
        for (const QVariant& element : stored->toList()) {
            if (element.typeId() != QMetaType::QString)
                return {};
            texts.append(element.toString());
        }
        return texts;
    }
    return {};
}

QString AppLanguage::pick() const
{
    QStringList stored = storedList();
    stored.removeAll(QString());
    return firstKnown(stored.isEmpty() ? m_services.systemLanguages : stored);
}

AppLanguage::Choice AppLanguage::current() const
{
    const QStringList stored = storedList();
    return stored.isEmpty() ? Choice::system : fromRawName<Choice>(stored.first()).value_or(Choice::system);
}

bool AppLanguage::needsRestart() const
{
    return pick() != m_running;
}

void AppLanguage::apply(Choice choice)
{
    if (choice == Choice::system)
        m_services.defaults.removeValue(overrideKey);
    else
        m_services.defaults.setValue(overrideKey, QStringList {rawName(choice)});
}

QStringList AppLanguage::relaunchArguments(qint64 pid, const QString& program)
{
    return {QStringLiteral("-c"), relaunchScript, QStringLiteral("relaunch"), QString::number(pid), program};
}

void AppLanguage::relaunch()
{
    const auto started = m_services.launcher.startDetached(relaunchShell,
        relaunchArguments(QCoreApplication::applicationPid(), QCoreApplication::applicationFilePath()));
    if (!started) {
        SystemLog::shared().write(
            QStringLiteral("pelvane: could not relaunch: ") + started.error().description);
        return;
    }
    m_services.quit();
}

} // namespace pelvane
