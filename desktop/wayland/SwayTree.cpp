#include "desktop/wayland/SwayTree.h"

#include <cstring>

namespace quop {

namespace {

constexpr char Magic[] = "i3-ipc";
constexpr std::size_t MagicSize = sizeof Magic - 1;

TRect RectOf(const TJson& node) {
    const TJson* rect = node.Find("rect");
    if (!rect) return {};
    const auto x = static_cast<std::int32_t>(rect->NumberOr("x", 0));
    const auto y = static_cast<std::int32_t>(rect->NumberOr("y", 0));
    return {x, y, x + static_cast<std::int32_t>(rect->NumberOr("width", 0)),
            y + static_cast<std::int32_t>(rect->NumberOr("height", 0))};
}

// A view: a container that holds a program's window.
bool IsView(const TJson& node) {
    return node.Find("app_id") != nullptr || node.Find("window_properties") != nullptr;
}

std::string ClassOf(const TJson& node) {
    std::string_view name = node.StringOr("app_id");
    if (const TJson* properties = node.Find("window_properties"); properties && name.empty())
        name = properties->StringOr("class");
    return std::string(name);
}

class TCollector {
public:
    explicit TCollector(std::vector<TListedWindow>& out) : FOut(out) {}

    void Node(const TJson& node) {
        if (IsView(node)) {
            if (!node.IsTrue("visible")) return;
            // A fullscreen window covers everything of its output: it goes on top at the end.
            const TListedWindow window{static_cast<THandle>(node.NumberOr("id", 0)), RectOf(node),
                                       ClassOf(node)};
            if (window.Handle == NoWindow) return;
            if (node.NumberOr("fullscreen_mode", 0) != 0)
                FFullscreen.push_back(window);
            else
                FOut.push_back(window);
            return;
        }
        // The scratchpad's hidden output shows nothing.
        if (node.StringOr("type") == "output" && node.StringOr("name") == "__i3") return;
        Children(node, "nodes");
        Children(node, "floating_nodes");
    }

    void Finish() { FOut.insert(FOut.end(), FFullscreen.begin(), FFullscreen.end()); }

private:
    void Children(const TJson& node, std::string_view member) {
        const TJson* children = node.Find(member);
        if (!children || children->Kind != TJson::TKind::Array) return;
        for (const TJson& child : children->Items) Node(child);
    }

    std::vector<TListedWindow>& FOut;
    std::vector<TListedWindow> FFullscreen;
};

} // namespace

std::vector<TListedWindow> SwayWindows(const TJson& tree) {
    std::vector<TListedWindow> windows;
    if (tree.Kind != TJson::TKind::Object) return windows;
    TCollector collector(windows);
    collector.Node(tree);
    collector.Finish();
    return windows;
}

std::string SwayRequest(std::uint32_t type, std::string_view payload) {
    std::string message(Magic, MagicSize);
    const auto length = static_cast<std::uint32_t>(payload.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&type), sizeof type);
    message.append(payload);
    return message;
}

std::optional<std::uint32_t> SwayPayloadLength(std::string_view header) {
    if (header.size() < SwayHeaderSize || header.substr(0, MagicSize) != Magic) return std::nullopt;
    std::uint32_t length = 0;
    std::memcpy(&length, header.data() + MagicSize, sizeof length);
    return length;
}

} // namespace quop
