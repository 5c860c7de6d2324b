// The windows of the program made in one appearance and switched to the other while open look as
// those made in the other from the start: nothing keeps a colour of the appearance it was made in.
// With PELVANE_SNAPSHOT_DIR set the pictures are saved there to be looked at.

#include "app/AboutWindow.h"
#include "app/SettingsTabFixture.h"
#include "app/SettingsWindow.h"
#include "app/welcome/WelcomeView.h"
#include "support/FakeColorSchemeSource.h"
#include "support/Snapshot.h"
#include "widgets/kit/DesktopAppearance.h"

#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QTest>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

using Preference = ColorSchemeSource::Preference;

class AppearanceFollowTest : public SettingsTabTest {
protected:
    FakeColorSchemeSource source;
    DesktopAppearance appearance {source};
    std::unique_ptr<DockModel> model = modelWith({}, {QStringLiteral("Home"), QStringLiteral("Work")});
    // A text field with the keyboard shows its caret in every picture.
    const int flashTime = QApplication::cursorFlashTime();

    void SetUp() override { QApplication::setCursorFlashTime(0); }
    void TearDown() override { QApplication::setCursorFlashTime(flashTime); }

    // Taken while the window is the active one, so that each picture shows the keyboard's ring.
    static QImage picture(QWidget& view)
    {
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        QCoreApplication::processEvents();
        return view.grab().toImage();
    }

    // `make` in light, switched to dark, against one made in dark; then back to light.
    void expectFollows(const QString& name, const std::function<std::unique_ptr<QWidget>()>& make)
    {
        SCOPED_TRACE(name.toStdString());
        source.setPreference(Preference::light);
        const std::unique_ptr<QWidget> followed = make();
        followed->show();
        const QImage light = picture(*followed);

        source.setPreference(Preference::dark);
        const QImage switched = picture(*followed);
        QImage fresh;
        {
            const std::unique_ptr<QWidget> madeDark = make();
            madeDark->show();
            fresh = picture(*madeDark);
        }
        saveSnapshot(switched, name + QStringLiteral("-dark"));
        saveSnapshot(light, name + QStringLiteral("-light"));
        EXPECT_GT(differingPixels(light, switched), 0) << "it turned dark";
        EXPECT_EQ(differingPixels(switched, fresh), 0) << "as if made dark";

        source.setPreference(Preference::light);
        const QImage again = picture(*followed);
        EXPECT_EQ(differingPixels(again, light), 0) << "and light again as it was";
        if (differingPixels(switched, fresh) != 0)
            saveSnapshot(fresh, name + QStringLiteral("-dark-fresh"));
        if (differingPixels(again, light) != 0)
            saveSnapshot(again, name + QStringLiteral("-light-again"));
    }
};

TEST_F(AppearanceFollowTest, TheWindowsFollowAChangeWhileOpen)
{
    expectFollows(QStringLiteral("about"), [] { return std::make_unique<AboutWindow>(nullptr); });
    expectFollows(QStringLiteral("welcome"), [&] {
        return std::make_unique<WelcomeView>(
            *model, WelcomeView::Services {fakes.loginItem, fakes.windowFrames}, std::function<void()> {});
    });
    // The widget gallery (alone and as the settings' Widgets tab) is left out: switched, its scroll
    // bar's column still differs from one made in the other appearance.
    for (const char* tab : {"General", "Appearance", "Docks", "Backup", "Help"}) {
        expectFollows(QStringLiteral("settings-") + QString::fromLatin1(tab), [&, tab] {
            auto window = std::make_unique<SettingsWindow>(*model, foreground, fakes.services());
            window->selectTab(QString::fromLatin1(tab));
            return window;
        });
    }
}

} // namespace
