#include "desktop/linux/WindowStack.h"

#include <gtest/gtest.h>

#include <string>

namespace quop::test {
namespace {

const std::string Desktop;
const std::string Terminal = "XTerm";
const std::string Creature = "TQuop";

// The root, a terminal, and a creature over the terminal's corner.
TWindowStack ThreeWindows() {
    TWindowStack stack;
    stack.PushTop(1, {0, 0, 1000, 800}, Desktop);
    stack.PushTop(2, {100, 100, 400, 300}, Terminal);
    stack.PushTop(3, {380, 80, 440, 140}, Creature);
    return stack;
}

TEST(WindowStack, PointFindsTheTopmostWindowHoldingIt) {
    const TWindowStack stack = ThreeWindows();
    const struct {
        TPoint At;
        THandle Expected;
    } cases[] = {
        {{50, 50}, 1},                               // only the desktop
        {{100, 100}, 2},                             // the terminal's top-left corner is inside
        {{399, 299}, 2},                             // its last pixel
        {{400, 200}, 1},                             // right edge exclusive
        {{200, 300}, 1},                             // bottom edge exclusive
        {{390, 120}, 3},                             // the creature covers the terminal here
        {{439, 139}, 3},       {{-1, 10}, NoWindow}, // off the screen
        {{10, 800}, NoWindow},
    };
    for (const auto& c : cases) EXPECT_EQ(stack.WindowAt(c.At), c.Expected) << c.At.X << "," << c.At.Y;
}

TEST(WindowStack, ASkippedWindowIsLookedThrough) {
    const TWindowStack stack = ThreeWindows();
    EXPECT_EQ(stack.WindowAt({390, 120}, 3), 2); // the terminal beneath the creature
    EXPECT_EQ(stack.WindowAt({430, 120}, 3), 1); // beside the terminal: the desktop
    EXPECT_EQ(stack.WindowAt({390, 120}, 2), 3); // skipping a window beneath changes nothing
    EXPECT_EQ(stack.WindowAt({50, 50}, 1), NoWindow);
}

TEST(WindowStack, FindsRectanglesAndClassesByHandle) {
    const TWindowStack stack = ThreeWindows();
    ASSERT_NE(stack.Find(2), nullptr);
    EXPECT_EQ(stack.Find(2)->Rect, (TRect{100, 100, 400, 300}));
    EXPECT_EQ(*stack.Find(3)->ClassName, "TQuop");
    EXPECT_EQ(stack.Find(77), nullptr);
}

TEST(WindowStack, CoveredOnlyByOverlappingWindowsOfOtherPrograms) {
    TWindowStack stack = ThreeWindows();
    EXPECT_FALSE(stack.CoveredByOthers(3, "TQuop")) << "on top";
    EXPECT_FALSE(stack.CoveredByOthers(2, "TQuop")) << "only a creature lies over it";
    EXPECT_TRUE(stack.CoveredByOthers(2, "other")) << "counted when not skipped";

    const std::string Editor = "Editor";
    stack.PushTop(4, {420, 130, 600, 400}, Editor); // over the creature's corner
    EXPECT_TRUE(stack.CoveredByOthers(3, "TQuop"));
    stack.Clear();
    stack.PushTop(3, {380, 80, 440, 140}, Creature);
    stack.PushTop(4, {440, 80, 600, 400}, Editor); // touching, not overlapping
    EXPECT_FALSE(stack.CoveredByOthers(3, "TQuop"));
    EXPECT_FALSE(stack.CoveredByOthers(99, "TQuop")) << "unknown window";
}

// How much of a managed window counts, from what its window manager says of it.
TEST(WindowStack, VisibleRectIsWhatTheManagerDraws) {
    const TRect client{110, 146, 510, 446};
    struct TCase {
        const char* Name;
        TRect Frame;
        TFrameParts Parts;
        TRect Expected;
    };
    const TCase cases[] = {
        {"frame exactly around client and decorations (openbox, xfwm4)",
         {105, 120, 515, 451},
         {client, TRect{5, 26, 5, 5}, {}},
         {105, 120, 515, 451}},
        {"invisible resize borders around a title bar (mutter)",
         {100, 100, 520, 456},
         {client, TRect{0, 37, 0, 0}, {}},
         {110, 109, 510, 446}},
        {"no decorations said: the frame counts",
         {100, 100, 520, 456},
         {client, {}, {}},
         {100, 100, 520, 456}},
        {"client not known yet: the frame counts",
         {100, 100, 520, 456},
         {{}, TRect{0, 37, 0, 0}, {}},
         {100, 100, 520, 456}},
        {"own decorations with shadow margins, undecorated frame",
         {110, 146, 510, 446},
         {client, TRect{0, 0, 0, 0}, TRect{20, 12, 20, 28}},
         {130, 158, 490, 418}},
        {"shadow margins without a word from the manager",
         {110, 146, 510, 446},
         {{}, {}, TRect{20, 12, 20, 28}},
         {130, 158, 490, 418}},
        {"decorations wider than the frame are cut to it",
         {105, 120, 515, 451},
         {client, TRect{30, 60, 30, 30}, {}},
         {105, 120, 515, 451}},
        {"a client said to lie outside its frame leaves the frame",
         {600, 600, 800, 800},
         {client, TRect{0, 37, 0, 0}, {}},
         {600, 600, 800, 800}},
    };
    for (const TCase& c : cases) EXPECT_EQ(VisibleRect(c.Frame, c.Parts), c.Expected) << c.Name;
}

} // namespace
} // namespace quop::test
