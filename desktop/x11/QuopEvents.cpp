// The creature window's X events: each becomes one call of the core or of the painting.

#include "desktop/x11/Quop.h"

namespace quop {

namespace {

// Buttons 4 to 7 are the wheel's steps, not presses.
bool IsWheel(xcb_button_t button) {
    return button >= 4 && button <= 7;
}

} // namespace

void TQuop::HandleEvent(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7f) {
    case XCB_MOTION_NOTIFY: {
        const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
        FMotionPending = true;
        FMotionShift = {.Left = (motion.state & XCB_BUTTON_MASK_1) != 0};
        break;
    }
    case XCB_BUTTON_PRESS:
        FlushMotion();
        ButtonPress(reinterpret_cast<const xcb_button_press_event_t&>(event));
        break;
    case XCB_BUTTON_RELEASE:
        FlushMotion();
        ButtonRelease(reinterpret_cast<const xcb_button_release_event_t&>(event));
        break;
    case XCB_CLIENT_MESSAGE:
        ClientMessage(reinterpret_cast<const xcb_client_message_event_t&>(event));
        break;
    default: // the desktop's events come on the other connection, read by the tick
        if (FCompositor.Handle(event)) FollowCompositor();
        break;
    }
}

void TQuop::FlushMotion() {
    if (!FMotionPending || Closed()) return;
    FMotionPending = false;
    FormMouseMove(FCreature, FMotionShift);
}

void TQuop::ButtonPress(const xcb_button_press_event_t& event) {
    if (IsWheel(event.detail) || Closed()) return;
    if (event.detail == XCB_BUTTON_INDEX_1) {
        // X reports presses only; the second of a quick pair is the double-click, and nothing else.
        if (FDoubleClick.LeftPress(event.time, {event.root_x, event.root_y})) {
            FormDblClick(*this);
            return;
        }
        // The implicit grab of the press sends moves and the release here wherever the pointer goes.
        FormMouseDown(FCreature, {.Left = true}, *this);
        return;
    }
    FDoubleClick.OtherPress();
    FormMouseDown(FCreature, {.Left = (event.state & XCB_BUTTON_MASK_1) != 0}, *this);
}

void TQuop::ButtonRelease(const xcb_button_release_event_t& event) {
    if (IsWheel(event.detail) || Closed()) return;
    FormMouseUp(FCreature);
}

void TQuop::ClientMessage(const xcb_client_message_event_t& event) {
    if (event.window == FWindow.Handle() && event.type == FX.Atoms().WM_PROTOCOLS && event.format == 32 &&
        event.data.data32[0] == FX.Atoms().WM_DELETE_WINDOW)
        Close();
}

} // namespace quop
