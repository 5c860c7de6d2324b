#include "platform/linux/EventMaskUnion.h"

#include <gtest/gtest.h>
#include <xcb/xproto.h>

using namespace pelvane;

namespace {

constexpr uint32_t property = XCB_EVENT_MASK_PROPERTY_CHANGE;
constexpr uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
constexpr uint32_t enter = XCB_EVENT_MASK_ENTER_WINDOW;
constexpr uint32_t window = 0x1200007;

const int workspace = 0;
const int frames = 0;
const int previews = 0;

} // namespace

// Two watchers on one window: the second one's selection keeps the first one's events, in whichever
// order they come, and one dropping its interest leaves the other's.
TEST(EventMaskUnion, EachWatcherKeepsItsEventsWhateverTheOthersSelect)
{
    const struct {
        const char* name;
        uint32_t firstMask, secondMask;
    } cases[] = {
        {"workspace first", property, structure},
        {"frames first", structure, property},
        {"the same events", property, property},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventMaskUnion selections;
        EXPECT_EQ(selections.set(window, &workspace, c.firstMask), c.firstMask);
        EXPECT_EQ(selections.set(window, &frames, c.secondMask), c.firstMask | c.secondMask);
        // Asked again for what it has: nothing to send.
        EXPECT_EQ(selections.set(window, &workspace, c.firstMask), std::nullopt);

        EXPECT_EQ(selections.set(window, &workspace, 0), c.secondMask);
        EXPECT_EQ(selections.selected(window), c.secondMask);
        EXPECT_EQ(selections.set(window, &frames, 0), 0u);
        EXPECT_FALSE(selections.isKnown(window));
    }
}

// A bit two watchers share stays selected until the last of them lets it go; a watcher that narrows
// its wish gives up only its own bits.
TEST(EventMaskUnion, ASharedEventStaysUntilItsLastWatcherGoes)
{
    EventMaskUnion selections;
    selections.set(window, &workspace, property);
    selections.set(window, &frames, property | structure);
    selections.set(window, &previews, enter);
    EXPECT_EQ(selections.set(window, &frames, structure), property | structure | enter);
    EXPECT_EQ(selections.set(window, &workspace, 0), structure | enter);
    EXPECT_EQ(selections.set(window, &previews, 0), structure);
}

// What the connection selected before any watcher (Qt on the root window) is never taken away, not
// even when every watcher has gone.
TEST(EventMaskUnion, WhatWasSelectedBeforeStays)
{
    EventMaskUnion selections;
    const uint32_t qt = property | structure | enter;
    selections.know(window, qt);
    EXPECT_EQ(selections.set(window, &workspace, property), qt);
    EXPECT_EQ(selections.set(window, &frames, XCB_EVENT_MASK_KEY_PRESS), qt | XCB_EVENT_MASK_KEY_PRESS);
    EXPECT_EQ(selections.set(window, &frames, 0), qt);
    EXPECT_EQ(selections.set(window, &workspace, 0), qt);
    EXPECT_FALSE(selections.isKnown(window));
}

// A watcher that goes away gives back each window it watched, and only its own bits there.
TEST(EventMaskUnion, DroppingAWatcherKeepsTheOthers)
{
    EventMaskUnion selections;
    constexpr uint32_t other = window + 1;
    selections.set(window, &workspace, property);
    selections.set(window, &frames, structure);
    selections.set(other, &frames, structure);
    EXPECT_EQ(selections.set(other, &workspace, 0), std::nullopt); // never wanted anything there

    auto changes = selections.drop(&frames);
    std::sort(changes.begin(), changes.end());
    const QList<std::pair<uint32_t, uint32_t>> expected {{window, property}, {other, 0}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(selections.selected(window), property);
    EXPECT_FALSE(selections.isKnown(other));
    EXPECT_TRUE(selections.drop(&frames).isEmpty());
}

// A window that is gone took every selection with it: the next wish under its id is sent again, even
// one the watcher had before, for the new window that id may name now.
TEST(EventMaskUnion, AGoneWindowsIdStartsAfresh)
{
    EventMaskUnion selections;
    selections.set(window, &workspace, property);
    selections.set(window, &frames, structure);
    selections.forget(window);
    EXPECT_FALSE(selections.isKnown(window));
    EXPECT_EQ(selections.set(window, &workspace, property), property);
    EXPECT_EQ(selections.set(window, &frames, structure), property | structure);
}
