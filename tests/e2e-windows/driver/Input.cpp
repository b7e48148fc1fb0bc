#include "Input.h"

#include "Harness.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {

namespace {

void SendButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

} // namespace

void MoveTo(POINT p) {
    ::SetCursorPos(p.x, p.y);
    Pump(25);
}

void LeftDown() {
    SendButton(MOUSEEVENTF_LEFTDOWN);
    Pump(25);
}

void LeftUp() {
    SendButton(MOUSEEVENTF_LEFTUP);
    Pump(25);
}

void Click(POINT p) {
    MoveTo(p);
    LeftDown();
    LeftUp();
}

void DragTo(POINT to) {
    constexpr LONG step = 10;
    POINT at{};
    ::GetCursorPos(&at);
    while (at.x != to.x || at.y != to.y) {
        at.x += std::clamp<LONG>(to.x - at.x, -step, step);
        at.y += std::clamp<LONG>(to.y - at.y, -step, step);
        MoveTo(at);
        Pump(30);
    }
    Pump(100);
}

} // namespace e2e
