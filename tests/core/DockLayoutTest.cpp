#include "core/layout/DockLayout.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include <limits>

using namespace pelvane;

namespace {

DockItem widgetItem(WidgetKind kind)
{
    return DockItem {QUuid::createUuid(), DockItem::Kind::widget(kind), {}};
}

// Profiles with the given names, each holding one item of its own; the first is active.
DockLayout layoutWithProfiles(const QStringList& names)
{
    QList<DockProfile> profiles;
    for (const QString& name : names)
        profiles.append(
            DockProfile {QUuid::createUuid(), name, {widgetItem(WidgetKind::clock)}, std::nullopt});
    return DockLayout(DockSettings {}, profiles, std::nullopt);
}

QStringList names(const DockLayout& layout)
{
    QStringList result;
    for (const DockProfile& profile : layout.profiles())
        result.append(profile.name);
    return result;
}

QUuid idNamed(const DockLayout& layout, const QString& name)
{
    for (const DockProfile& profile : layout.profiles()) {
        if (profile.name == name)
            return profile.id;
    }
    ADD_FAILURE() << "no profile " << name.toStdString();
    return {};
}

void activateNamed(DockLayout& layout, const QString& name)
{
    layout.activate(idNamed(layout, name));
    ASSERT_EQ(layout.activeProfile().name, name);
}

} // namespace

TEST(DockLayout, FirstLayoutHasOneActiveDefaultProfile)
{
    DockSettings settings;
    settings.edge = DockEdge::left;
    const QList<DockItem> items {widgetItem(WidgetKind::clock), widgetItem(WidgetKind::note)};
    const DockLayout layout(settings, items);

    EXPECT_EQ(layout.version, 2);
    EXPECT_EQ(layout.settings, settings);
    ASSERT_EQ(layout.profiles().size(), 1);
    EXPECT_EQ(layout.profiles()[0].name, "Default");
    EXPECT_EQ(layout.profiles()[0].color, std::nullopt);
    EXPECT_EQ(layout.activeProfileID(), layout.profiles()[0].id);
    EXPECT_EQ(layout.items(), items);
}

TEST(DockLayout, MadeFromProfilesAlwaysHasAnActiveProfile)
{
    const DockProfile work {QUuid::createUuid(), "Work", {}, std::nullopt};
    const DockProfile home {QUuid::createUuid(), "Home", {}, ProfileColor::green};

    EXPECT_EQ(DockLayout({}, {work, home}, home.id).activeProfile(), home);
    EXPECT_EQ(DockLayout({}, {work, home}, QUuid::createUuid()).activeProfile(), work);
    EXPECT_EQ(DockLayout({}, {work, home}, std::nullopt).activeProfile(), work);

    const DockLayout empty({}, QList<DockProfile> {}, work.id);
    ASSERT_EQ(empty.profiles().size(), 1);
    EXPECT_EQ(empty.activeProfile().name, "Default");
}

TEST(DockLayout, ItemsBelongToTheActiveProfileOnly)
{
    DockLayout layout = layoutWithProfiles({"A", "B"});
    const QList<DockItem> itemsOfA = layout.profiles()[0].items;
    activateNamed(layout, "B");

    const QList<DockItem> replacement {widgetItem(WidgetKind::note)};
    layout.setItems(replacement);
    layout.items().append(widgetItem(WidgetKind::alarm));

    EXPECT_EQ(layout.profiles()[1].items.size(), 2);
    EXPECT_EQ(layout.profiles()[1].items.first(), replacement.first());
    EXPECT_EQ(layout.profiles()[0].items, itemsOfA);
}

TEST(DockLayout, ActivateByOffsetWrapsAround)
{
    const struct {
        const char* start;
        qint64 offset;
        const char* expected;
    } cases[] = {
        {"B", +1, "C"},
        {"C", +1, "A"},
        {"A", -1, "C"},
        {"B", 3, "B"},
        {"B", -3, "B"},
        {"A", 7, "B"},
        {"A", -7, "C"},
        // No offset may overflow: max % 3 == 1, min % 3 == -2.
        {"A", std::numeric_limits<qint64>::max(), "B"},
        {"A", std::numeric_limits<qint64>::min(), "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.offset));
        DockLayout layout = layoutWithProfiles({"A", "B", "C"});
        activateNamed(layout, c.start);
        layout.activate(c.offset);
        EXPECT_EQ(layout.activeProfile().name, c.expected);
    }

    DockLayout single = layoutWithProfiles({"Only"});
    for (const qint64 offset : {1, -1}) {
        single.activate(offset);
        EXPECT_EQ(single.activeProfile().name, "Only");
    }
}

TEST(DockLayout, ActivateByUnknownIdChangesNothing)
{
    DockLayout layout = layoutWithProfiles({"A", "B"});
    activateNamed(layout, "B");
    const DockLayout before = layout;
    layout.activate(QUuid::createUuid());
    EXPECT_EQ(layout, before);
}

TEST(DockLayout, DuplicateFollowsTheActiveProfileAndSharesItemIds)
{
    DockLayout layout = layoutWithProfiles({"A", "B", "C"});
    activateNamed(layout, "B");
    layout.setColor(ProfileColor::red, idNamed(layout, "B"));
    const DockProfile original = layout.activeProfile();

    const QUuid copyID = layout.duplicateActive("B2");

    EXPECT_EQ(names(layout), (QStringList {"A", "B", "B2", "C"}));
    EXPECT_EQ(layout.activeProfileID(), copyID);
    const DockProfile& copy = layout.activeProfile();
    EXPECT_EQ(copy.id, copyID);
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(copy.items, original.items);
    EXPECT_EQ(copy.color, std::nullopt);
    EXPECT_EQ(layout.profiles()[1], original);

    // An edit of a shared item reaches every copy and nothing else.
    const QUuid shared = original.items.first().id;
    const QList<DockItem> itemsOfA = layout.profiles()[0].items;
    layout.updateItem(shared, [](DockItem& item) { item.settings.insert("style", "digital"); });
    EXPECT_EQ(layout.profiles()[1].items.first().settings.value("style"), "digital");
    EXPECT_EQ(layout.profiles()[2].items.first().settings.value("style"), "digital");
    EXPECT_EQ(layout.profiles()[0].items, itemsOfA);
}

TEST(DockLayout, AddEmptyFollowsTheActiveProfile)
{
    DockLayout layout = layoutWithProfiles({"A", "B"});
    const QUuid id = layout.addEmpty("New");
    EXPECT_EQ(names(layout), (QStringList {"A", "New", "B"}));
    EXPECT_EQ(layout.activeProfileID(), id);
    EXPECT_TRUE(layout.items().isEmpty());
    EXPECT_EQ(layout.activeProfile().color, std::nullopt);
}

TEST(DockLayout, DeleteRepointsTheActiveProfile)
{
    const struct {
        QStringList profiles;
        const char* active;
        const char* deleted;
        QStringList remaining;
        const char* nowActive;
    } cases[] = {
        {{"A", "B", "C"}, "A", "A", {"B", "C"}, "B"},
        {{"A", "B", "C"}, "B", "B", {"A", "C"}, "A"},
        {{"A", "B", "C"}, "C", "C", {"A", "B"}, "B"},
        {{"A", "B", "C"}, "A", "C", {"A", "B"}, "A"},
        {{"A", "B", "C"}, "C", "A", {"B", "C"}, "C"},
        {{"A"}, "A", "A", {"A"}, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profiles.join(",").toStdString() + " active " + c.active + " delete " + c.deleted);
        DockLayout layout = layoutWithProfiles(c.profiles);
        activateNamed(layout, c.active);
        layout.deleteProfile(idNamed(layout, c.deleted));
        EXPECT_EQ(names(layout), c.remaining);
        EXPECT_EQ(layout.activeProfile().name, c.nowActive);
    }

    DockLayout layout = layoutWithProfiles({"A", "B"});
    const DockLayout before = layout;
    layout.deleteProfile(QUuid::createUuid());
    EXPECT_EQ(layout, before);
}

TEST(DockLayout, MoveProfileKeepsTheActiveProfile)
{
    const struct {
        qsizetype from;
        qsizetype to;
        QStringList expected;
    } cases[] = {
        {0, 2, {"B", "C", "A"}},
        {0, 1, {"B", "A", "C"}},
        {2, 0, {"C", "A", "B"}},
        {1, 1, {"A", "B", "C"}},
        {0, 99, {"B", "C", "A"}},
        {2, -5, {"C", "A", "B"}},
        {3, 0, {"A", "B", "C"}},
        {-1, 0, {"A", "B", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        DockLayout layout = layoutWithProfiles({"A", "B", "C"});
        activateNamed(layout, "B");
        layout.moveProfile(c.from, c.to);
        EXPECT_EQ(names(layout), c.expected);
        EXPECT_EQ(layout.activeProfile().name, "B");
    }
}

TEST(DockLayout, RenameAndColourChangeOnlyTheNamedProfile)
{
    DockLayout layout = layoutWithProfiles({"A", "B"});
    const QUuid b = idNamed(layout, "B");

    layout.rename(b, "  Spaced  ");
    EXPECT_EQ(layout.profiles()[1].name, "  Spaced  ");
    layout.rename(b, "");
    EXPECT_EQ(layout.profiles()[1].name, "");

    layout.setColor(ProfileColor::purple, b);
    EXPECT_EQ(layout.profiles()[1].color, ProfileColor::purple);
    layout.setColor(std::nullopt, b);
    EXPECT_EQ(layout.profiles()[1].color, std::nullopt);

    const DockLayout before = layout;
    layout.rename(QUuid::createUuid(), "Ghost");
    layout.setColor(ProfileColor::red, QUuid::createUuid());
    EXPECT_EQ(layout, before);
}

TEST(DockLayout, ProfileMatchingTakesNumbersFirstThenNames)
{
    const DockLayout layout = layoutWithProfiles({"2", "Work", "Home", "-1"});
    const struct {
        const char* text;
        std::optional<int> index;
    } cases[] = {
        {"1", 0},
        {"2", 1},
        {"+2", 1},
        {"02", 1},
        {"4", 3},
        {" 2", std::nullopt},
        {"2 ", std::nullopt},
        {"0", std::nullopt},
        {"5", std::nullopt},
        {"-1", 3},
        {"work", 1},
        {"HOME", 2},
        {"Wörk", std::nullopt},
        {" Work", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"2.0", std::nullopt},
        // Past 64 bits: must not wrap around to a small position.
        {"18446744073709551618", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = layout.profile(QString::fromUtf8(c.text));
        if (c.index) {
            EXPECT_EQ(found, layout.profiles()[*c.index]);
        } else {
            EXPECT_EQ(found, std::nullopt);
        }
    }

    // Digits of other scripts are no number (whether the name "2" matches is the locale's affair).
    EXPECT_NE(layout.profile(QString::fromUtf8("\u0662")), layout.profiles()[1]);

    const DockLayout withEmptyName = layoutWithProfiles({"A", ""});
    EXPECT_EQ(withEmptyName.profile(""), withEmptyName.profiles()[1]);
    const DockLayout accented = layoutWithProfiles({"Büro"});
    EXPECT_EQ(accented.profile("BÜRO"), accented.profiles()[0]);
    EXPECT_EQ(accented.profile("Buro"), std::nullopt);
}

TEST(DockLayout, ProfileColorTitlesAreLookedUpAtEachUse)
{
    class Shouting : public QTranslator {
    public:
        QString translate(const char*, const char* source, const char*, int) const override
        {
            return QString::fromUtf8(source).toUpper();
        }
        bool isEmpty() const override { return false; }
    };
    EXPECT_EQ(title(ProfileColor::gray), "Gray");
    Shouting translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(title(ProfileColor::gray), "GRAY");
    QCoreApplication::removeTranslator(&translator);
}
