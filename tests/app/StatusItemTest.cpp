#include "app/StatusItem.h"

#include "model/DockModelFixture.h"
#include "support/FakeTrayColors.h"
#include "widgets/kit/SystemColors.h"

#include <QActionGroup>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTextDocument>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// A menu entry's text as the menu shows it: "&&" is a plain "&", a single "&" marks the shortcut.
QString shown(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

// A tooltip as Qt's tooltip shows it: text that looks like markup is taken for rich text.
QString rendered(const QString& toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

// The colour of the icon's most opaque pixel, as the tray would show it at 22 pixels.
QColor drawnColor(const QIcon& icon)
{
    const QImage image = icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor strongest(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > strongest.alpha())
                strongest = pixel;
        }
    }
    return strongest;
}

DockProfile profileNamed(const QString& name, std::optional<ProfileColor> color = std::nullopt)
{
    return DockProfile {QUuid::createUuid(), name, {}, color};
}

} // namespace

// The tray menu over a model whose layout holds the given Docks.
class StatusItemTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model;
    StatusItem item;

    void useDocks(const QList<DockProfile>& profiles, qsizetype active = 0)
    {
        writeLayout(DockLayout(DockSettings(), profiles, profiles.at(active).id));
        model = makeModel();
        item.setModel(model.get());
    }

    // Opens the menu as the tray does, and returns its entries.
    QList<QAction*> open()
    {
        Q_EMIT item.menu().aboutToShow();
        return item.menu().actions();
    }

    QAction* entry(const QString& text)
    {
        const QList<QAction*> actions = item.menu().actions();
        const auto found
            = std::ranges::find_if(actions, [&](QAction* a) { return shown(a->text()) == text; });
        return found == actions.end() ? nullptr : *found;
    }
};

TEST_F(StatusItemTest, DocksComeFirstWithTheirKeysAndOneCheck)
{
    QList<DockProfile> profiles;
    for (int i = 1; i <= 12; ++i)
        profiles << profileNamed(QStringLiteral("Dock %1").arg(i));
    useDocks(profiles, 4);

    const QList<QAction*> actions = open();
    ASSERT_GE(actions.size(), 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown(actions.at(i)->text()), profiles.at(i).name);
        const QString keys = actions.at(i)->shortcut().toString(QKeySequence::NativeText);
        EXPECT_EQ(keys, i < 9 ? QStringLiteral("Ctrl+Alt+%1").arg(i + 1) : QString());
        EXPECT_EQ(actions.at(i)->isChecked(), i == 4);
        EXPECT_TRUE(actions.at(i)->icon().isNull()) << "no Dock has a colour";
        // One of many: the menu draws a radio mark, which it does for an exclusive group only.
        ASSERT_NE(actions.at(i)->actionGroup(), nullptr);
        EXPECT_TRUE(actions.at(i)->actionGroup()->isExclusive());
        EXPECT_EQ(actions.at(i)->actionGroup()->actions().size(), 12);
    }
    for (QAction* action : actions.mid(12))
        EXPECT_EQ(action->actionGroup(), nullptr) << action->text().toStdString();

    QStringList rest;
    for (QAction* action : actions.mid(12)) {
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        rest << (action->isSeparator() ? QStringLiteral("-") : shown(action->text()))
                + (keys.isEmpty() ? QString() : u' ' + keys);
    }
    // The other entries show no key: the tray menu takes none, and nothing else answers one for them.
    EXPECT_EQ(rest.join(QStringLiteral(" | ")),
        "- | New Empty Dock | New Dock from Current | Settings… | pelvane Help | About pelvane | - "
        "| Quit pelvane");

    // Every opening rebuilds the entries; the groups of earlier openings go with them.
    open();
    open();
    EXPECT_EQ(item.menu().findChildren<QActionGroup*>().size(), 1);
}

TEST_F(StatusItemTest, SwatchesOnEveryDockOnceAnyHasAColour)
{
    const struct {
        std::optional<ProfileColor> color;
        bool swatches;
    } cases[] = {{std::nullopt, false}, {ProfileColor::green, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swatches);
        useDocks({profileNamed(QStringLiteral("Home")), profileNamed(QStringLiteral("Work"), c.color),
            profileNamed(QStringLiteral("Play"))});
        const QList<QAction*> actions = open();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!actions.at(i)->icon().isNull(), c.swatches) << i;
        if (c.swatches) {
            // Where a style draws the icon in place of the check, the active Dock's swatch has it.
            const QIcon active = actions.at(0)->icon();
            EXPECT_NE(active.pixmap(10, QIcon::Normal, QIcon::On).toImage(),
                active.pixmap(10, QIcon::Normal, QIcon::Off).toImage());
        }
    }
}

TEST_F(StatusItemTest, NamesAreShownAsTyped)
{
    // A tab would split the entry into a label and a shortcut column, so it shows as a space.
    const QList<std::pair<QString, QString>> names = {{QStringLiteral("A&B"), QStringLiteral("A&B")},
        {QStringLiteral("<b>x</b>"), QStringLiteral("<b>x</b>")},
        {QStringLiteral("&&"), QStringLiteral("&&")},
        {QStringLiteral("Work\tHome"), QStringLiteral("Work Home")}};
    QList<DockProfile> profiles;
    for (const auto& name : names)
        profiles << profileNamed(name.first);
    useDocks(profiles);

    const QList<QAction*> actions = open();
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(shown(actions.at(i)->text()), names.at(i).second);
}

TEST_F(StatusItemTest, EachOpeningShowsTheDocksOfTheMoment)
{
    useDocks({profileNamed(QStringLiteral("Home"))});
    EXPECT_TRUE(item.menu().actions().isEmpty()) << "nothing before the first opening";
    open();
    model->editLayout([](DockLayout& layout) { layout.addEmpty(QStringLiteral("Later")); });

    const QList<QAction*> actions = open();
    EXPECT_EQ(shown(actions.at(1)->text()), QStringLiteral("Later"));
    EXPECT_TRUE(actions.at(1)->isChecked());
    EXPECT_FALSE(actions.at(0)->isChecked());
    EXPECT_EQ(std::ranges::count_if(actions, [](QAction* a) { return a->isSeparator(); }), 2)
        << "the entries of the last opening are gone";
}

TEST_F(StatusItemTest, ChoosingADockSwitchesOnlyToAnotherOneThatStillExists)
{
    const DockProfile home = profileNamed(QStringLiteral("Home"));
    const DockProfile work = profileNamed(QStringLiteral("Work"));
    const DockProfile play = profileNamed(QStringLiteral("Play"));
    useDocks({home, work, play});
    const QList<QAction*> actions = open();
    SignalCount changes(model.get(), &DockModel::layoutChanged);

    actions.at(0)->trigger();
    EXPECT_EQ(changes.count(), 0) << "the active Dock";

    model->editLayout([&](DockLayout& layout) { layout.deleteProfile(play.id); });
    const DockLayout afterDeletion = model->layout();
    actions.at(2)->trigger();
    EXPECT_EQ(model->layout(), afterDeletion) << "a Dock deleted since the menu opened";
    EXPECT_EQ(changes.count(), 1);

    actions.at(1)->trigger();
    EXPECT_EQ(model->layout().activeProfileID(), work.id);
}

TEST_F(StatusItemTest, NewEmptyDockAddsAndActivatesOne)
{
    useDocks({profileNamed(QStringLiteral("Home"))});
    open();
    ASSERT_NE(entry(QStringLiteral("New Empty Dock")), nullptr);
    entry(QStringLiteral("New Empty Dock"))->trigger();
    ASSERT_EQ(model->layout().profiles().size(), 2);
    EXPECT_EQ(model->layout().activeProfileID(), model->layout().profiles().at(1).id);
    EXPECT_TRUE(model->layout().activeProfile().items.isEmpty());
}

TEST_F(StatusItemTest, WindowEntriesAskForTheirWindows)
{
    useDocks({profileNamed(QStringLiteral("Home"))});
    QSignalSpy settings(&item, &StatusItem::settingsRequested);
    QSignalSpy help(&item, &StatusItem::helpRequested);
    QSignalSpy about(&item, &StatusItem::aboutRequested);
    open();
    entry(QStringLiteral("Settings…"))->trigger();
    entry(QStringLiteral("pelvane Help"))->trigger();
    entry(QStringLiteral("About pelvane"))->trigger();
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(help.count(), 1);
    EXPECT_EQ(about.count(), 1);
}

TEST_F(StatusItemTest, WithoutAModelTheMenuIsEmpty)
{
    useDocks({profileNamed(QStringLiteral("Home"))});
    open();
    model.reset();
    EXPECT_TRUE(open().isEmpty());
}

TEST_F(StatusItemTest, TooltipShowsTheTitleAsTypedOrTheProgramsName)
{
    item.install();
    ASSERT_NE(item.trayIcon(), nullptr);
    for (const QString& title : {QString(), QStringLiteral("Work"), QStringLiteral("A&B"),
             QStringLiteral("<b>x</b>"), QStringLiteral("<img src=\"x.png\">")}) {
        SCOPED_TRACE(title.toStdString());
        item.setTitle(title);
        EXPECT_EQ(rendered(item.trayIcon()->toolTip()), title.isEmpty() ? QStringLiteral("pelvane") : title);
    }
}

TEST_F(StatusItemTest, InstallingWithoutATrayLogsOneLine)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    item.install();
    item.install();
    EXPECT_TRUE(item.isInstalled());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().constFirst().startsWith(QStringLiteral("pelvane: no system tray")));
}

// The menu opens off the screen edge nearest to its icon, beside the icon and on the screen: above an
// icon on a bottom panel, below one at the top, beside one on a side panel; where the tray tells no
// icon, beside the pointer.
TEST(StatusItemMenu, OpensNextToItsIconOffTheNearestEdge)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize menu(200, 150);
    const struct {
        const char* name;
        QRect anchor;
        QRect screen;
        QPoint position;
    } cases[] = {
        {"bottom right", {1200, 770, 24, 24}, screen, {1080, 620}},
        {"bottom left", {10, 770, 24, 24}, screen, {10, 620}},
        {"bottom right corner", {1257, 769, 22, 30}, screen, {1080, 619}},
        {"top", {100, 4, 24, 24}, screen, {100, 28}},
        {"left panel", {4, 400, 24, 24}, screen, {28, 400}},
        {"right panel, low", {1252, 700, 24, 24}, screen, {1052, 650}},
        {"pointer on the last row", {640, 799, 1, 1}, screen, {640, 649}},
        {"second screen", {3000, 1050, 24, 24}, {1280, 0, 1920, 1080}, {3000, 900}},
        {"menu taller than the screen", {640, 80, 24, 16}, {0, 0, 1280, 100}, {640, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatusItem::menuPosition(c.anchor, menu, c.screen), c.position);
    }
}

// The symbol is drawn in the colour the tray states, so it reads on the tray's own background (white
// on i3bar's black bar), and in the palette's text colour where the tray states none.
TEST_F(StatusItemTest, TheSymbolTakesTheColourTheTrayStates)
{
    FakeTrayColors tray;
    tray.setForeground(QColor(Qt::white));
    item.setTrayColors(&tray);
    item.install();
    ASSERT_NE(item.trayIcon(), nullptr);
    EXPECT_EQ(drawnColor(item.trayIcon()->icon()), QColor(Qt::white));

    const QColor amber(255, 190, 40);
    tray.setForeground(amber);
    EXPECT_EQ(item.symbolColor(), amber);
    EXPECT_EQ(drawnColor(item.trayIcon()->icon()), amber);

    tray.setForeground(std::nullopt);
    EXPECT_EQ(item.symbolColor(), SystemColors::label());
    EXPECT_EQ(drawnColor(item.trayIcon()->icon()).rgb(), SystemColors::label().rgb());
}

// Where the tray states no colour, the symbol is light on a dark tray and dark on a light one, with a
// contrast of at least 3 : 1 whatever the tray's colour; a stated colour still wins.
TEST(StatusItemColour, TheSymbolReadsOnAnyTrayBackground)
{
    QList<QColor> backgrounds {QColor(0, 0, 0), QColor(0x32, 0x32, 0x32), QColor(0x76, 0x76, 0x76),
        QColor(0xf0, 0xf0, 0xf0), QColor(0, 0, 0xff), QColor(0xff, 0xff, 0), QColor(0xff, 0, 0)};
    for (int grey = 0; grey < 256; ++grey)
        backgrounds << QColor(grey, grey, grey);
    for (int r = 0; r < 256; r += 51) {
        for (int g = 0; g < 256; g += 51) {
            for (int b = 0; b < 256; b += 51)
                backgrounds << QColor(r, g, b);
        }
    }
    for (const QColor& background : backgrounds) {
        SCOPED_TRACE(background.name().toStdString());
        const std::optional<QColor> chosen = StatusItem::symbolColorFor(std::nullopt, background);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->alpha(), 255);
        EXPECT_GE(SystemColors::contrastRatio(*chosen, background), 3.0);
    }
    EXPECT_EQ(StatusItem::symbolColorFor(QColor(Qt::white), QColor(Qt::white)), QColor(Qt::white));
    EXPECT_EQ(StatusItem::symbolColorFor(std::nullopt, std::nullopt), std::nullopt);
}

// The tray's background, once known, sets the icon light or dark, and a change of the desktop's colours
// has it read again.
TEST_F(StatusItemTest, TheSymbolFollowsTheTraysBackgroundWhereItStatesNoColour)
{
    FakeTrayColors tray;
    item.setTrayColors(&tray);
    item.install();
    ASSERT_NE(item.trayIcon(), nullptr);
    const struct {
        const char* what;
        QColor background;
    } cases[] = {{"i3bar's black bar", QColor(Qt::black)}, {"a dark grey panel", QColor(0x2b, 0x2e, 0x33)},
        {"a light panel", QColor(0xee, 0xee, 0xee)}, {"a white one", QColor(Qt::white)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tray.setBackground(c.background);
        EXPECT_GE(SystemColors::contrastRatio(item.symbolColor(), c.background), 3.0);
        EXPECT_EQ(drawnColor(item.trayIcon()->icon()).rgb(), item.symbolColor().rgb());
    }

    tray.setForeground(QColor(255, 190, 40));
    EXPECT_EQ(drawnColor(item.trayIcon()->icon()), QColor(255, 190, 40)) << "the stated colour wins";

    QEvent paletteChange(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &paletteChange);
    EXPECT_EQ(tray.refreshes, 1);
}
