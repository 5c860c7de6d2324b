#include "core/links/PelvaneURL.h"
#include "core/layout/DockLayout.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

using Action = PelvaneURL::Action;

// The order of the names fixes the numbers that links use. Each profile gets a fresh id, so even
// equal names would give distinct profiles.
DockLayout layoutWithProfiles(const QStringList& names)
{
    QList<DockProfile> profiles;
    for (const QString& name : names)
        profiles.append(DockProfile {QUuid::createUuid(), name, {}, std::nullopt});
    return DockLayout(DockSettings {}, profiles, std::nullopt);
}

// Turns the profile found into its position, counted from 0. A profile that is not part of the
// layout would give -1, which matches no expected value.
std::optional<qsizetype> indexOf(const DockLayout& layout, const std::optional<DockProfile>& profile)
{
    if (!profile)
        return std::nullopt;
    return layout.profiles().indexOf(*profile);
}

} // namespace

TEST(PelvaneURL, ProfileLinksFindTheirDockByNumberOrName)
{
    // Numbers in links count from 1, so "2" leads to index 1, "Work Mac". With six Docks 99 is out
    // of range as a number and is found by name at index 2.
    const DockLayout layout = layoutWithProfiles({"Default", "Work Mac", "99", "Work/Mac", "%zz", "%C3%28"});
    // The prefix is 18 characters long, so mid(18) in the table below gives back the bare name of
    // 102,400 letters.
    const QString longName = QStringLiteral("pelvane://profile/") + QString(100 * 1024, u'a');
    const struct {
        QString text;
        std::optional<QString> profile; // none: no profile link at all
        std::optional<qsizetype> index;
    } cases[] = {
        {"pelvane://profile/Work%20Mac", "Work Mac", 1},
        {"pelvane://profile/WORK%20mac", "WORK mac", 1},
        {"pelvane://profile/WORK mac", "WORK mac", 1},
        {"pelvane://profile/2", "2", 1},
        {"pelvane://profile/0", "0", std::nullopt},
        // Out of range as a number, but a Dock bears it as its name.
        {"pelvane://profile/99", "99", 2},
        {"pelvane://profile/7", "7", std::nullopt},
        {"pelvane://profile", "", std::nullopt},
        {"pelvane://profile/", "", std::nullopt},
        // An encoded slash, and a name spread over components with empty ones between.
        {"pelvane://profile/Work%2FMac", "Work/Mac", 3},
        {"pelvane://profile//Work///Mac/", "Work/Mac", 3},
        {"pelvane://profile/Work/", "Work", std::nullopt},
        {"pelvane://profile/Default?x=1", "Default", 0},
        {"pelvane://profile/Default#top", "Default", 0},
        {"pelvane://profile?x=1", "", std::nullopt},
        // A user or a port around the host changes nothing.
        {"pelvane://x@profile/2", "2", 1},
        {"pelvane://a:b@profile:8080/Work%20Mac", "Work Mac", 1},
        {"pelvane://profile:/2", "2", 1},
        {"pelvane://profile:x/2", std::nullopt, std::nullopt},
        {"pelvane://profile@next/2", std::nullopt, std::nullopt},
        // Text that cannot be decoded is looked up as it stands.
        {"pelvane://profile/%zz", "%zz", 4},
        {"pelvane://profile/%C3%28", "%C3%28", 5},
        {"pelvane://profile/%C3%A9", "\u00e9", std::nullopt},
        {"pelvane://profile/Default%00", QStringLiteral("Default") + QChar(u'\0'), std::nullopt},
        {QStringLiteral("pelvane://profile/Def") + QChar(u'\0') + QStringLiteral("ault"),
            QStringLiteral("Def") + QChar(u'\0') + QStringLiteral("ault"), std::nullopt},
        {longName, longName.mid(18), std::nullopt},
        // Scheme and host are compared exactly as written.
        {"PELVANE://profile/2", std::nullopt, std::nullopt},
        {"pelvane://Profile/2", std::nullopt, std::nullopt},
        {"pelvane://pro%66ile/2", std::nullopt, std::nullopt},
        {"pelvane:profile/2", std::nullopt, std::nullopt},
        {"pelvane:///2", std::nullopt, std::nullopt},
        {"https://profile/2", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Cut to 60 characters so that the very long name does not flood the failure output.
        SCOPED_TRACE(c.text.left(60).toStdString());
        const auto url = PelvaneURL::parse(c.text);
        // Either a failed parse or another action will do here, and there is no text left to look
        // up.
        if (!c.profile) {
            EXPECT_FALSE(url && url->action == Action::profile);
            continue;
        }
        // Has to be an assertion that ends the test, since the lines below dereference the result.
        ASSERT_TRUE(url);
        EXPECT_EQ(url->action, Action::profile);
        EXPECT_EQ(url->profile, *c.profile);
        EXPECT_EQ(indexOf(layout, layout.profile(url->profile)), c.index);
    }
}

// Path, query, fragment, user and port have no influence, but the host must match literally:
// "nex%74" would decode to "next" and is still refused.
TEST(PelvaneURL, NextAndPreviousIgnoreTheRest)
{
    const struct {
        const char* text;
        std::optional<Action> action;
    } cases[] = {
        {"pelvane://next", Action::next},
        {"pelvane://next/3?x=1#y", Action::next},
        {"pelvane://previous", Action::previous},
        {"pelvane://previous/", Action::previous},
        {"pelvane://me@next", Action::next},
        {"pelvane://next:1", Action::next},
        {"pelvane://Next", std::nullopt},
        {"PELVANE://next", std::nullopt},
        {"pelvane://nex%74", std::nullopt},
        {"pelvane://next.", std::nullopt},
        {"pelvane://", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = PelvaneURL::parse(QString::fromUtf8(c.text));
        // A text that does not parse is compared as an empty action, so both outcomes fit one
        // check.
        EXPECT_EQ(url ? std::optional(url->action) : std::nullopt, c.action);
    }
}
