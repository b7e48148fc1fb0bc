#include "desktop/x11/TopLevels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quop::test {
namespace {

// Windows 1 to 4, bottom to top, each a 10-pixel square at x = 10 * id.
TTopLevels FourWindows() {
    std::vector<TTopLevel> windows;
    for (THandle id = 1; id <= 4; ++id) {
        TTopLevel w;
        w.Window = id;
        const auto x = static_cast<std::int32_t>(10 * id);
        w.Rect = {x, 0, x + 10, 10};
        w.Mapped = true;
        w.Fetched = true;
        windows.push_back(w);
    }
    TTopLevels levels;
    levels.Reset(std::move(windows));
    return levels;
}

std::vector<THandle> Order(const TTopLevels& levels) {
    std::vector<THandle> order;
    for (const TTopLevel& w : levels.Windows()) order.push_back(w.Window);
    return order;
}

TEST(TopLevels, StackingEventsRestackAsTheServerDid) {
    const TRect r{0, 0, 5, 5};
    const struct {
        const char* Name;
        std::function<void(TTopLevels&)> Event;
        std::vector<THandle> Order; // bottom first
    } cases[] = {
        {"configure above a lower sibling",
         [&](TTopLevels& t) { t.Configured(4, r, 1, false); },
         {1, 4, 2, 3}},
        {"configure above a higher sibling",
         [&](TTopLevels& t) { t.Configured(1, r, 3, false); },
         {2, 3, 1, 4}},
        {"configure above the topmost", [&](TTopLevels& t) { t.Configured(2, r, 4, false); }, {1, 3, 4, 2}},
        {"configure with no sibling: bottom",
         [&](TTopLevels& t) { t.Configured(3, r, NoWindow, false); },
         {3, 1, 2, 4}},
        {"configure where it already is", [&](TTopLevels& t) { t.Configured(3, r, 2, false); }, {1, 2, 3, 4}},
        {"configure above an unknown sibling stays",
         [&](TTopLevels& t) { t.Configured(2, r, 99, false); },
         {1, 2, 3, 4}},
        {"create goes on top", [&](TTopLevels& t) { t.Created(5, r, false); }, {1, 2, 3, 4, 5}},
        {"create of a known window is a repeat",
         [&](TTopLevels& t) { t.Created(2, r, false); },
         {1, 2, 3, 4}},
        {"destroy", [&](TTopLevels& t) { t.Destroyed(3); }, {1, 2, 4}},
        {"destroy of an unknown window", [&](TTopLevels& t) { t.Destroyed(9); }, {1, 2, 3, 4}},
        {"adopted from elsewhere goes on top",
         [&](TTopLevels& t) {
             t.Adopted(7, {1, 1}, false);
         },
         {1, 2, 3, 4, 7}},
        {"adopted again moves to the top",
         [&](TTopLevels& t) {
             t.Adopted(2, {1, 1}, false);
         },
         {1, 3, 4, 2}},
        {"circulate to the top", [&](TTopLevels& t) { t.Circulated(1, true); }, {2, 3, 4, 1}},
        {"circulate to the bottom", [&](TTopLevels& t) { t.Circulated(4, false); }, {4, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        TTopLevels levels = FourWindows();
        c.Event(levels);
        EXPECT_EQ(Order(levels), c.Order) << c.Name;
    }
}

TEST(TopLevels, EventsCarryGeometryAndVisibility) {
    TTopLevels levels = FourWindows();
    levels.ClearChanged();
    levels.Configured(2, {100, 200, 150, 260}, 1, true);
    EXPECT_TRUE(levels.Changed());
    EXPECT_EQ(levels.Find(2)->Rect, (TRect{100, 200, 150, 260}));
    EXPECT_TRUE(levels.Find(2)->OverrideRedirect);

    levels.Unmapped(3);
    EXPECT_FALSE(levels.Find(3)->Mapped);
    levels.Mapped(3, false);
    EXPECT_TRUE(levels.Find(3)->Mapped);

    // A gravity move keeps the size.
    levels.Moved(4, {-5, 7});
    EXPECT_EQ(levels.Find(4)->Rect, (TRect{-5, 7, 5, 17}));

    // Adopted windows are asked about before they count: their size is not in the event.
    levels.Adopted(8, {3, 4}, false);
    EXPECT_FALSE(levels.Find(8)->Fetched);
    EXPECT_FALSE(levels.Find(8)->Mapped);

    // A new window starts unmapped and unknown.
    levels.Created(9, {0, 0, 10, 10}, true);
    EXPECT_FALSE(levels.Find(9)->Mapped);
    EXPECT_FALSE(levels.Find(9)->Fetched);
    EXPECT_TRUE(levels.Find(9)->OverrideRedirect);
}

// The events that arrived while the tree was being read describe what the tree already shows;
// applying them again must leave it as it is.
TEST(TopLevels, ReplayingEventsTheTreeAlreadyShowsChangesNothing) {
    TTopLevels replayed = FourWindows();
    const TTopLevels before = replayed;
    replayed.Created(4, {40, 0, 50, 10}, false); // window 4 was created on top
    replayed.Configured(3, {30, 0, 40, 10}, 2, false);
    replayed.Configured(4, {40, 0, 50, 10}, 3, false);
    replayed.Mapped(4, false);
    EXPECT_EQ(Order(replayed), Order(before));
    for (const TTopLevel& w : before.Windows()) {
        EXPECT_EQ(replayed.Find(w.Window)->Rect, w.Rect) << w.Window;
        EXPECT_TRUE(replayed.Find(w.Window)->Mapped) << w.Window;
    }
}

} // namespace
} // namespace quop::test
