// sway's layout tree as the creature's list of windows, and the IPC's framing.

#include "desktop/wayland/SwayTree.h"

#include <gtest/gtest.h>

namespace quop {
namespace {

// The shape of a GET_TREE answer, cut down to what matters: a scratchpad output, an output with a
// shown and a hidden workspace; tiled, nested, floating, fullscreen and X11 windows.
constexpr char Tree[] = R"({
  "id": 1, "type": "root", "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024},
  "nodes": [
    {"id": 2, "type": "output", "name": "__i3", "nodes": [
      {"id": 3, "type": "workspace", "name": "__i3_scratch", "nodes": [], "floating_nodes": [
        {"id": 30, "type": "floating_con", "app_id": "hidden", "visible": false,
         "rect": {"x": 1, "y": 2, "width": 3, "height": 4}}]}]},
    {"id": 4, "type": "output", "name": "HEADLESS-1", "nodes": [
      {"id": 5, "type": "workspace", "name": "1", "nodes": [
        {"id": 10, "type": "con", "app_id": "tiled", "visible": true, "pid": 77,
         "rect": {"x": 0, "y": 0, "width": 640, "height": 1024}},
        {"id": 6, "type": "con", "nodes": [
          {"id": 11, "type": "con", "app_id": null, "visible": true,
           "window_properties": {"class": "XTerm"},
           "rect": {"x": 640, "y": 0, "width": 640, "height": 512}},
          {"id": 12, "type": "con", "app_id": "full", "visible": true, "fullscreen_mode": 1,
           "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024}}]}],
       "floating_nodes": [
        {"id": 20, "type": "floating_con", "app_id": "lower", "visible": true,
         "rect": {"x": 100, "y": 200, "width": 300, "height": 100}},
        {"id": 21, "type": "floating_con", "app_id": "upper", "visible": true,
         "rect": {"x": 150, "y": 250, "width": 300, "height": 100}}]},
      {"id": 7, "type": "workspace", "name": "2", "nodes": [
        {"id": 40, "type": "con", "app_id": "elsewhere", "visible": false,
         "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024}}]}]}]})";

TEST(SwayTree, ShownWindowsBottomToTop) {
    const auto tree = ParseJson(Tree);
    ASSERT_TRUE(tree);
    const std::vector<TListedWindow> expected = {
        {10, {0, 0, 640, 1024}, "tiled"},    {11, {640, 0, 1280, 512}, "XTerm"},
        {20, {100, 200, 400, 300}, "lower"}, {21, {150, 250, 450, 350}, "upper"},
        {12, {0, 0, 1280, 1024}, "full"},
    };
    EXPECT_EQ(SwayWindows(*tree), expected);
}

TEST(SwayTree, AnswersThatAreNoTree) {
    for (const char* text :
         {"[]", "{}", R"({"nodes": 3})", R"({"nodes": [{"app_id": "x", "visible": true}]})"})
        EXPECT_TRUE(SwayWindows(*ParseJson(text)).empty()) << text;
}

TEST(SwayTree, Framing) {
    const std::string request = SwayRequest(SwayGetTree);
    ASSERT_EQ(request.size(), SwayHeaderSize);
    EXPECT_EQ(request.substr(0, 6), "i3-ipc");
    EXPECT_EQ(SwayPayloadLength(request), 0u);
    EXPECT_EQ(SwayPayloadLength(SwayRequest(0, "exit")), 4u);
    EXPECT_FALSE(SwayPayloadLength("i3-ipX00000000"));
    EXPECT_FALSE(SwayPayloadLength("i3-ipc"));
}

} // namespace
} // namespace quop
