/*
 * Tests the General tab against fake system services. State put into the fakes before makeTab() is
 * what the tab shows when it is built; later changes reach it through a click, a trust change or
 * the application's activation. The tests then check the widgets, the model and the calls the
 * fakes recorded. Much of it is about when a service is called: building the tabs calls none, a
 * failed change is not tried again by itself, and a state changed outside is passed on once.
 */
#include "app/GeneralSettings.h"

#include "app/SettingsPage.h"
#include "app/SettingsTab.h"
#include "app/SettingsTabFixture.h"
#include "support/FakeSettingsServices.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class GeneralSettingsTest : public SettingsTabTest {
protected:
    // A tab is built over this model, so a test that needs other settings replaces it before
    // calling makeTab().
    std::unique_ptr<DockModel> model = modelWith({});

    std::unique_ptr<GeneralSettings> makeTab()
    {
        auto tab = std::make_unique<GeneralSettings>(*model, fakes.services());
        tab->show();
        return tab;
    }

    // isVisibleTo() tells whether the widget would show if the tab did, so the answer rests on
    // what the tab itself hides and not on the window.
    static bool shown(const QWidget* widget, const QWidget* tab) { return widget->isVisibleTo(tab); }
};

TEST_F(GeneralSettingsTest, MakingEveryTabWritesNothingAndCallsNothing)
{
    // The login item is on and German is stored so that a control writing its own starting value
    // while being set up would show as a call or a changed entry.
    fakes.loginItem.enabled = true;
    fakes.defaults.values.insert(AppLanguage::overrideKey, QStringList {QStringLiteral("de")});
    fakes.makeLanguage();
    const DockLayout before = model->layout();
    // From here on the layout file can only exist if something saves it again.
    forgetLayoutFile();
    SignalCount changes(model.get(), &DockModel::layoutChanged);

    // The tabs are kept until the scheduler has advanced, so a write that one of them puts off is
    // caught as well.
    std::vector<std::unique_ptr<QWidget>> tabs;
    for (const SettingsTab& tab : SettingsTab::all(fakes.services())) {
        tabs.emplace_back(tab.content(*model));
        tabs.back()->show();
        tabs.back()->update();
    }
    // Moves the scheduler's own time on, without waiting, so a save put off by less than five
    // seconds would have run.
    scheduler.advance(std::chrono::seconds(5));

    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(model->layout(), before);
    EXPECT_FALSE(layoutFileExists()) << "no save was scheduled";
    EXPECT_TRUE(fakes.loginItem.calls.isEmpty());
    EXPECT_TRUE(fakes.launcher.starts.isEmpty());
    EXPECT_EQ(fakes.quits, 0);
    EXPECT_EQ(
        fakes.defaults.values.value(AppLanguage::overrideKey), QVariant(QStringList {QStringLiteral("de")}));
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(GeneralSettingsTest, PageIs640WideAndAtLeast460HighWithEveryControlNamed)
{
    auto tab = makeTab();
    EXPECT_EQ(tab->sizeHint().width(), SettingsPage::pageWidth);
    EXPECT_GE(tab->sizeHint().height(), SettingsPage::minimumPageHeight);
    // A button may be named by its text or by its accessible name. A combo box's text is only its
    // current choice, so below it needs the accessible name.
    for (const QAbstractButton* button : tab->findChildren<QAbstractButton*>())
        EXPECT_FALSE(button->accessibleName().isEmpty() && button->text().isEmpty())
            << button->metaObject()->className();
    for (const QComboBox* picker : tab->findChildren<QComboBox*>())
        EXPECT_FALSE(picker->accessibleName().isEmpty());
}

// Linux has no system Dock to replace: the tab says so instead of offering a choice that would
// change nothing, and leaves the stored mode as it is.
TEST_F(GeneralSettingsTest, NoModeChoiceOnlyTheSentenceWhy)
{
    DockSettings settings;
    // Stored before the tab is built, so a tab that changed the mode to fit Linux would fail the
    // last check.
    settings.mode = DockMode::replace;
    model = modelWith(settings);
    auto tab = makeTab();
    EXPECT_TRUE(tab->findChildren<QRadioButton*>().isEmpty());
    EXPECT_TRUE(shown(tab->noSystemDockLabel(), tab.get()));
    EXPECT_TRUE(tab->noSystemDockLabel()->text().contains(QStringLiteral("no system Dock")));
    EXPECT_EQ(model->layout().settings.mode, DockMode::replace);
}

TEST_F(GeneralSettingsTest, PermissionsEnableTheirSwitchesAndReadAgainOnActivationAndTrustChanges)
{
    DockSettings settings;
    // The two settings that depend on trust are on, so a disabled switch can be told from one that
    // is off; previews start off, so the click below has something to turn on.
    settings.keepsWindowsClear = true;
    settings.clickMinimizes = true;
    settings.previewsWindows = false;
    model = modelWith(settings);
    fakes.windowFrames.trusted = false;
    auto tab = makeTab();

    EXPECT_FALSE(tab->keepsWindowsClearSwitch()->isEnabled());
    EXPECT_FALSE(tab->clickMinimizesSwitch()->isEnabled());
    EXPECT_EQ(tab->keepsWindowsClearSwitch()->knobPosition(), 1.0) << "shown with its stored value";
    EXPECT_TRUE(tab->raisesAllWindowsSwitch()->isEnabled());
    EXPECT_TRUE(tab->previewsWindowsSwitch()->isEnabled());
    tab->previewsWindowsSwitch()->click();
    EXPECT_TRUE(model->layout().settings.previewsWindows);

    // The window manager arrives: trust changes and both switches work, with their stored values.
    fakes.windowFrames.setTrusted(true);
    EXPECT_TRUE(tab->keepsWindowsClearSwitch()->isEnabled());
    EXPECT_TRUE(tab->clickMinimizesSwitch()->isEnabled());
    EXPECT_EQ(tab->clickMinimizesSwitch()->knobPosition(), 1.0);
    // Being disabled must only block the switch: had it also stored false, these would fail.
    EXPECT_TRUE(model->layout().settings.keepsWindowsClear);
    EXPECT_TRUE(model->layout().settings.clickMinimizes);

    // And back, on the application's activation.
    fakes.windowFrames.trusted = false;
    // Setting the field tells nobody, unlike setTrusted() above, so only this signal can make the
    // tab read the trust again.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(tab->hasAccessibility());
    EXPECT_FALSE(tab->clickMinimizesSwitch()->isEnabled());
    EXPECT_FALSE(tab->keepsWindowsClearSwitch()->isEnabled());
}

// Applications announce their badges themselves: the row says "On" whatever the window manager, asks
// for nothing, and its footer says no permission is needed.
TEST_F(GeneralSettingsTest, BadgesAreAlwaysOnWithNothingToAllow)
{
    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted);
        fakes.windowFrames.trusted = trusted;
        auto tab = makeTab();
        ASSERT_NE(tab->badgesStateLabel(), nullptr);
        EXPECT_TRUE(shown(tab->badgesStateLabel(), tab.get()));
        EXPECT_TRUE(tab->badgesStateLabel()->isEnabled());
        EXPECT_EQ(tab->badgesStateLabel()->text(), QStringLiteral("On"));
        // The row is found as the label's grandparent; nesting the label differently would make
        // the search below look in the wrong widget.
        const auto* row = tab->badgesStateLabel()->parentWidget()->parentWidget();
        const QStringList texts = [&] {
            QStringList all;
            for (const QLabel* label : row->findChildren<QLabel*>())
                all << label->text();
            return all;
        }();
        EXPECT_TRUE(texts.contains(QStringLiteral("App badges"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(tab->badgesFooter()->text().contains(QStringLiteral("No permission is needed.")));
        for (const QPushButton* button : row->findChildren<QPushButton*>())
            ADD_FAILURE() << "a button to allow something: " << button->text().toStdString();
    }
}

TEST_F(GeneralSettingsTest, LanguageRowShowsOnlyForAnotherLanguageAndRestartRelaunches)
{
    auto tab = makeTab();
    EXPECT_EQ(tab->languagePicker()->currentText(), QStringLiteral("System"));
    EXPECT_FALSE(shown(tab->restartRow(), tab.get()));
    EXPECT_EQ(tab->languagePicker()->itemText(1), QStringLiteral("English"));
    EXPECT_EQ(tab->languagePicker()->itemText(2), QStringLiteral("Deutsch"));

    // The cases build on each other. Qt reports a new index only when it differs from the current
    // one, so the picks go 0, 1, 2, 0, 2 without a repeat, and the last leaves the restart row in
    // sight for the click below.
    const struct {
        int index;
        std::optional<QVariant> stored;
        bool restart;
    } cases[] = {
        {1, QVariant(QStringList {QStringLiteral("en")}), false}, // the running one
        {2, QVariant(QStringList {QStringLiteral("de")}), true},
        {0, std::nullopt, false}, // the system's, which is English here
        {2, QVariant(QStringList {QStringLiteral("de")}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        tab->languagePicker()->setCurrentIndex(c.index);
        // Whether the key exists is checked apart from its value, since going back to the system's
        // language must remove the entry and not store an empty one.
        EXPECT_EQ(fakes.defaults.values.contains(AppLanguage::overrideKey), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(fakes.defaults.values.value(AppLanguage::overrideKey), *c.stored);
        }
        EXPECT_EQ(tab->needsRestart(), c.restart);
        EXPECT_EQ(shown(tab->restartRow(), tab.get()), c.restart);
    }
    EXPECT_TRUE(fakes.launcher.starts.isEmpty());

    // One start and one quit are expected together, and the start has to carry this process's own
    // ID and path.
    tab->restartButton()->click();
    ASSERT_EQ(fakes.launcher.starts.size(), 1);
    EXPECT_EQ(fakes.launcher.starts[0].program, QString(AppLanguage::relaunchShell));
    EXPECT_EQ(fakes.launcher.starts[0].arguments,
        AppLanguage::relaunchArguments(
            QCoreApplication::applicationPid(), QCoreApplication::applicationFilePath()));
    EXPECT_EQ(fakes.quits, 1);
}

TEST_F(GeneralSettingsTest, RestartRowShowsFromTheStartWhenTheLanguageAlreadyDiffers)
{
    // English is stored when the language is made and German when the tab is built, so the two
    // differ although nothing was picked in the tab.
    fakes.defaults.values.insert(AppLanguage::overrideKey, QStringList {QStringLiteral("en")});
    fakes.makeLanguage();
    // The system language changed while the program ran, no override set.
    fakes.defaults.values.insert(AppLanguage::overrideKey, QStringList {QStringLiteral("de")});
    auto tab = makeTab();
    EXPECT_EQ(tab->languagePicker()->currentText(), QStringLiteral("Deutsch"));
    EXPECT_TRUE(shown(tab->restartRow(), tab.get()));
}

TEST_F(GeneralSettingsTest, LoginSwitchRegistersAndAFailureShowsTheRealStateAndItsReason)
{
    auto tab = makeTab();
    EXPECT_FALSE(tab->opensAtLogin());

    tab->loginSwitch()->click();
    EXPECT_EQ(fakes.loginItem.calls, QStringList {QStringLiteral("register")});
    EXPECT_TRUE(tab->opensAtLogin());
    EXPECT_FALSE(shown(tab->loginErrorLabel(), tab.get()));

    // Unregistering fails; the item stays enabled, so the switch goes back on without another call.
    fakes.loginItem.calls.clear();
    // The tags are there to prove that a reason is shown letter by letter and not read as markup.
    const QString reason = QStringLiteral("could not remove <b>/x/pelvane.desktop</b>: Permission denied");
    fakes.loginItem.failure = Error {reason};
    tab->loginSwitch()->click();
    EXPECT_EQ(fakes.loginItem.calls, QStringList {QStringLiteral("unregister")});
    EXPECT_TRUE(tab->opensAtLogin());
    // The target is compared because the knob may still be on its way.
    EXPECT_EQ(tab->loginSwitch()->motion().target(), 1.0) << "the switch shows the real state";
    ASSERT_TRUE(shown(tab->loginErrorLabel(), tab.get()));
    EXPECT_EQ(tab->loginErrorLabel()->text(), reason);
    EXPECT_EQ(tab->loginErrorLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(tab->loginErrorLabel()->palette().color(QPalette::WindowText), SystemColors::red());

    // A success clears the message.
    fakes.loginItem.failure.reset();
    fakes.loginItem.calls.clear();
    // The item is still enabled and the switch back on, so this click asks to unregister as well.
    tab->loginSwitch()->click();
    EXPECT_EQ(fakes.loginItem.calls, QStringList {QStringLiteral("unregister")});
    EXPECT_FALSE(tab->loginError().has_value());
    EXPECT_FALSE(shown(tab->loginErrorLabel(), tab.get()));
}

TEST_F(GeneralSettingsTest, AFailedWriteOfTheLoginItemKeepsItsReasonWhileRemovingWouldWork)
{
    auto tab = makeTab();
    const QString reason
        = QStringLiteral("could not write ~/.config/autostart/pelvane.desktop: Not a directory");
    // Only writing fails here, removing would succeed. If flipping the switch back off called
    // unregister, that success would clear the reason and the user would see nothing.
    fakes.loginItem.writeFailure = Error {reason};
    tab->loginSwitch()->click();
    EXPECT_EQ(fakes.loginItem.calls, QStringList {QStringLiteral("register")})
        << "nothing undoes the failure";
    EXPECT_FALSE(tab->opensAtLogin());
    EXPECT_EQ(tab->loginSwitch()->motion().target(), 0.0) << "the switch goes back off";
    ASSERT_TRUE(shown(tab->loginErrorLabel(), tab.get()));
    EXPECT_EQ(tab->loginErrorLabel()->text(), reason);

    // Coming back to the program re-reads an unchanged status: the message stays.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(fakes.loginItem.calls.size(), 1);
    EXPECT_EQ(tab->loginError(), reason);

    fakes.loginItem.writeFailure.reset();
    tab->loginSwitch()->click();
    EXPECT_TRUE(tab->opensAtLogin());
    EXPECT_FALSE(tab->loginError().has_value());
}

TEST_F(GeneralSettingsTest, LoginItemChangedOutsideIsAppliedOnceAtTheNextActivation)
{
    fakes.loginItem.enabled = true;
    auto tab = makeTab();
    EXPECT_TRUE(tab->opensAtLogin());
    fakes.loginItem.enabled = false; // removed in the session settings
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(fakes.loginItem.calls.isEmpty());
    // The state read here is passed on as a click would be, which is why one unregister is called
    // for an item that is already gone. The second activation finds nothing changed.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(tab->opensAtLogin());
    EXPECT_EQ(fakes.loginItem.calls, QStringList {QStringLiteral("unregister")});
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(fakes.loginItem.calls.size(), 1) << "an unchanged status calls nothing";
}

} // namespace
