#include "app/SettingsTab.h"
#include "app/SettingsTabFixture.h"
#include "app/WelcomeWindow.h"
#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "core/help/HelpContent.h"
#include "support/FakeUserDefaults.h"
#include "support/GermanCatalogue.h"
#include "widgets/ai/AIUsageMenu.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/media/NowPlayingService.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTranslator>

// What a Linux user reads is true on Linux: no text of the welcome window, the settings tabs, the
// help page or the popouts' fixed lines names a macOS thing, in English or in German. Texts that
// really mean macOS (taking over a Mac's Dock from its preferences file) are allowed by name.

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// Whole words, so that "Machine" or "Rectangles" in a name do not count.
const QStringList forbidden {"macOS", "Mac", "Apple", "Finder", "menu bar", "System Settings", "Magnet",
    "Rectangle", "Screen Recording", "Menüleiste", "Systemeinstellungen", "Bildschirmaufnahme"};

// The Backup tab's import of a macOS Dock's preferences file.
const char* const meansMacOS[] = {
    "macOS Dock",
    "Replaces the current Dock’s apps, files and folders with the ones in the macOS Dock preferences file "
    "(com.apple.dock.plist in ~/Library/Preferences). Widgets stay.",
    "No macOS Dock preferences file was found. To take over a Mac’s Dock, copy its com.apple.dock.plist into "
    "~/Library/Preferences.",
    "Replace apps, files and folders with the macOS Dock?",
};

class LinuxWordsTest : public SettingsTabTest {
protected:
    FakeUserDefaults defaults;
    std::unique_ptr<DockModel> model = modelWith({});

    // Every text a widget tree carries, shown or not: labels, buttons, pickers' items, names read
    // out by a screen reader and tooltips.
    static QStringList texts(const QWidget& root)
    {
        QStringList all;
        for (const QWidget* widget : root.findChildren<QWidget*>()) {
            all << widget->accessibleName() << widget->toolTip();
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                all << label->text();
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                all << button->text();
            if (const auto* picker = qobject_cast<const QComboBox*>(widget)) {
                for (int i = 0; i < picker->count(); ++i)
                    all << picker->itemText(i);
            }
        }
        all.removeAll(QString());
        return all;
    }

    QStringList everyText()
    {
        QStringList all;
        WelcomeWindow welcome {
            {foreground, defaults, fakes.loginItem, fakes.windowFrames, fakes.windowCapture}};
        welcome.setModel(model.get());
        welcome.show();
        all << texts(*welcome.window());
        welcome.window()->close();

        for (const SettingsTab& tab : SettingsTab::all(fakes.services())) {
            std::unique_ptr<QWidget> content(tab.content(*model));
            content->show();
            all << Text::localized(tab.label) << texts(*content);
        }
        for (const Tutorial& tutorial : HelpContent::tutorials())
            all << HelpContent::texts(tutorial);
        for (const Question& question : HelpContent::questions())
            all << HelpContent::texts(question);

        for (const bool denied : {false, true})
            all << NowPlayingService::idleTitle(denied) << NowPlayingService::idleSubtitle(denied);
        for (const EntityType type : {EntityType::event, EntityType::reminder})
            all << EventStoreService::noApplicationText(type);
        all << EventStoreService::noServiceText() << EventStoreService::noServiceExplanation()
            << AIUsageMenu::noClaudeFolderText() << Text::localized(linuxTexts::airDropUnavailable)
            << Text::localized(linuxTexts::noSystemDock) << Text::localized(linuxTexts::whereMenusAre);
        return all;
    }

    void expectNoMacOSWords(const char* language)
    {
        QStringList allowed;
        for (const char* text : meansMacOS)
            allowed << Text::localized(text);
        for (const QString& text : everyText()) {
            if (allowed.contains(text))
                continue;
            for (const QString& word : forbidden) {
                const QRegularExpression whole(
                    QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)));
                EXPECT_FALSE(whole.match(text).hasMatch())
                    << language << ": \"" << word.toStdString() << "\" in: " << text.toStdString();
            }
        }
    }
};

TEST_F(LinuxWordsTest, NoViewNamesAMacOSThingInEnglish)
{
    expectNoMacOSWords("English");
}

TEST_F(LinuxWordsTest, NoViewNamesAMacOSThingInGerman)
{
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    QCoreApplication::installTranslator(&german);
    ASSERT_NE(Text::localized("Get Started"), QStringLiteral("Get Started"))
        << "the German catalogue is used";
    expectNoMacOSWords("German");
    QCoreApplication::removeTranslator(&german);
}

} // namespace
