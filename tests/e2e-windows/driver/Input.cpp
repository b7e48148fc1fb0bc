#include "Input.h"

#include "Harness.h"

#include <fstream>
#include <string>

namespace e2e {

namespace {

POINT Pointer{-1, -1};
bool LeftHeld = false;

std::string WorkFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\'));
}

// Hands the rig one request and waits until it has been done in the X server.
void Request(const std::string& lines) {
    static const std::string folder = WorkFolder();
    const std::string request = folder + "\\pointer.request";
    const std::string done = folder + "\\pointer.done";
    const std::string draft = request + ".draft";
    ::DeleteFileA(done.c_str());
    std::ofstream(draft, std::ios::binary) << lines;
    // Whole or not at all: the rig may look at any moment.
    ::MoveFileExA(draft.c_str(), request.c_str(), MOVEFILE_REPLACE_EXISTING);
    WaitFor(10000, [&] { return ::GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; });
    ::DeleteFileA(done.c_str());
}

bool LeftSeenDown() {
    return ::GetAsyncKeyState(VK_LBUTTON) < 0;
}

} // namespace

void MoveTo(POINT p) {
    Request("move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
    Pointer = p;
    Pump(25);
}

POINT PointerAt() {
    return Pointer;
}

void SendLeft(bool down) {
    Request(down ? "down 1\n" : "up 1\n");
    LeftHeld = down;
}

void SendClicks(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "down 1\nup 1\n";
    Request(lines);
    LeftHeld = false;
}

void LeftDown() {
    SendLeft(true);
    WaitFor(5000, [] { return LeftSeenDown(); });
    Pump(25);
}

void LeftUp() {
    SendLeft(false);
    WaitFor(5000, [] { return !LeftSeenDown(); });
    Pump(25);
}

void ReleaseLeft() {
    if (LeftHeld || LeftSeenDown()) LeftUp();
}

} // namespace e2e
