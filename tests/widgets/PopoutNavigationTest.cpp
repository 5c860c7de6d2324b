/*
 * Exercises the page stack and header state of a popout without building any view. Each test
 * attaches signal counters to a fresh navigation, calls its setters or push and pop, and compares
 * the notifications with the resulting state. The setters stay silent when the value is unchanged,
 * whereas push and pop notify on each call made here.
 */
#include "widgets/popout/PopoutNavigation.h"

#include "model/DockModelFixture.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

using testing::SignalCount;

// A page factory that builds nothing. The tests here look at ids, titles and counts and never call
// it, so a null view does no harm.
PopoutNavigation::Content noContent()
{
    return [](const WidgetContext&, QWidget*) -> PopoutView* { return nullptr; };
}

TEST(PopoutNavigation, SettersNotifyOnlyWhenTheValueChanges)
{
    PopoutNavigation navigation;
    SignalCount titles(&navigation, &PopoutNavigation::titleChanged);
    SignalCount customizes(&navigation, &PopoutNavigation::canCustomizeChanged);
    SignalCount pages(&navigation, &PopoutNavigation::pagesChanged);

    // A new navigation already has an empty title and cannot be customized, so neither call is a
    // change.
    navigation.setTitle(QString());
    navigation.setCanCustomize(false);
    EXPECT_EQ(titles.count(), 0);
    EXPECT_EQ(customizes.count(), 0);

    navigation.setTitle(QStringLiteral("Weather"));
    navigation.setTitle(QStringLiteral("Weather"));
    navigation.setCanCustomize(true);
    navigation.setCanCustomize(true);
    EXPECT_EQ(titles.count(), 1);
    EXPECT_EQ(customizes.count(), 1);
    // Title and Customize have signals of their own; a listener that rebuilds pages must not be
    // woken by them.
    EXPECT_EQ(pages.count(), 0);
}

TEST(PopoutNavigation, PopOnAnEmptyStackNotifiesAndChangesNothing)
{
    PopoutNavigation navigation;
    SignalCount pages(&navigation, &PopoutNavigation::pagesChanged);
    navigation.pop();
    EXPECT_EQ(pages.count(), 1);
    EXPECT_TRUE(navigation.pages().isEmpty());
}

TEST(PopoutNavigation, EveryPushIsANewPageOnTop)
{
    PopoutNavigation navigation;
    SignalCount pages(&navigation, &PopoutNavigation::pagesChanged);
    for (int i = 0; i < 3; ++i)
        navigation.push(QStringLiteral("Customize"), noContent());
    // An assertion that stops the test, since the indexing below needs all three pages.
    ASSERT_EQ(navigation.pages().size(), 3);
    EXPECT_EQ(pages.count(), 3);
    // The same page pushed again is a different page: its view starts afresh.
    const QList<PopoutNavigation::Page>& stack = navigation.pages();
    EXPECT_NE(stack[0].id, stack[1].id);
    EXPECT_NE(stack[1].id, stack[2].id);
    EXPECT_NE(stack[0].id, stack[2].id);

    navigation.push(QStringLiteral("AAPL"), noContent());
    EXPECT_EQ(navigation.pages().last().title, QStringLiteral("AAPL"));
    navigation.pop();
    EXPECT_EQ(navigation.pages().size(), 3);
    EXPECT_EQ(navigation.pages().last().id, stack[2].id);
}

} // namespace
} // namespace pelvane
