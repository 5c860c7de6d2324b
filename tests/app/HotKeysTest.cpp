/*
 * Drives HotKeys through a fake key source and checks which numbers it holds, which presses reach
 * the callback and what is logged. The fixture and HotKeys share that fake, so a test can press a
 * key or mark it as held elsewhere. Registrations build on one another, so the order of calls
 * within a test matters.
 */
#include "app/HotKeys.h"

#include "support/CapturingLog.h"
#include "support/FakeNumberHotKeys.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

QSet<int> numbers(int first, int last)
{
    QSet<int> result;
    for (int n = first; n <= last; ++n)
        result.insert(n);
    return result;
}

class HotKeysTest : public ::testing::Test {
protected:
    CapturingLog log;
    FakeNumberHotKeys keys;
    // Declared after `keys`, since members are built in order and this one takes it.
    HotKeys hotKeys {keys};
};

} // namespace

TEST_F(HotKeysTest, HoldsOneKeyForEachOfTheFirstNineDocks)
{
    const struct {
        const char* name;
        QList<qsizetype> counts; // registered one after the other
        QSet<int> held;
    } cases[] = {
        {"no Dock", {0}, {}},
        {"three", {3}, numbers(1, 3)},
        {"twelve", {12}, numbers(1, 9)},
        {"twelve, then two", {12, 2}, numbers(1, 2)},
        {"three, then four", {3, 4}, numbers(1, 4)},
    };
    // One HotKeys serves all cases: "twelve, then two" starts with 1 to 4 or fewer keys never
    // assumed, but with the nine left by "twelve".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (qsizetype count : c.counts)
            hotKeys.registerKeys(count);
        EXPECT_EQ(keys.held, c.held);
    }
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(HotKeysTest, APressReportsItsNumberOnlyWhileTheKeyIsHeld)
{
    QList<int> pressed;
    hotKeys.setOnPress([&](int number) { pressed << number; });
    hotKeys.registerKeys(3);
    keys.press(2);
    // 4 is beyond the three registered, and the later 2 comes after shrinking to one, so neither
    // is reported.
    keys.press(4);
    hotKeys.registerKeys(1);
    keys.press(2);
    keys.press(1);
    EXPECT_EQ(pressed, QList<int>({2, 1}));
}

TEST_F(HotKeysTest, AKeyAnotherProgramHoldsIsLoggedOnceAndTriedAgainEachTime)
{
    const QString line = QStringLiteral("pelvane: could not take control-alt-2: another program holds it");
    keys.heldElsewhere = {2};
    hotKeys.registerKeys(3);
    EXPECT_EQ(keys.held, QSet<int>({1, 3}));
    EXPECT_EQ(log.lines(), QStringList {line});

    // Every layout change registers again: still refused, not logged again.
    hotKeys.registerKeys(3);
    // Key 2 is not wanted here, yet this must not make its next refusal count as new.
    hotKeys.registerKeys(1);
    hotKeys.registerKeys(3);
    EXPECT_EQ(log.lines(), QStringList {line});

    // The other program lets go: the next registration takes the key.
    keys.heldElsewhere.clear();
    hotKeys.registerKeys(3);
    EXPECT_EQ(keys.held, numbers(1, 3));

    // Lost again after it was ours: worth another line.
    keys.heldElsewhere = {2};
    // The count is still 3, so the loss shows only if key 2 is requested anew.
    hotKeys.registerKeys(3);
    EXPECT_EQ(log.lines(), QStringList({line, line}));
}
