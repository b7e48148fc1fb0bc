#include "Dialog.h"

#include "Harness.h"
#include "Input.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace e2e {

namespace {

struct TFind {
    const char* Caption;
    HWND Found = nullptr;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM parameter) {
    auto& find = *reinterpret_cast<TFind*>(parameter);
    char name[32] = {};
    char text[128] = {};
    ::GetClassNameA(window, name, sizeof name);
    ::GetWindowTextA(window, text, sizeof text);
    if (lstrcmpiA(name, "Button") == 0 && std::string(text) == find.Caption) {
        find.Found = window;
        return FALSE;
    }
    return TRUE;
}

// A button event that carries its own position: a press sent after a bare warp can still arrive
// at the point from before the warp.
void SendButtonAt(POINT p, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ::MulDiv(p.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = ::MulDiv(p.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
    Pump(25);
}

} // namespace

std::string FreshSettingsFolder(const TWorld& world) {
    const std::string folder = world.Work + "\\settings";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::CreateDirectoryA((folder + "\\data").c_str(), nullptr);
    ::CopyFileA((world.Full + "\\quop.exe").c_str(), (folder + "\\quop.exe").c_str(), FALSE);
    for (const char* file : {"\\data\\data.dll", "\\data\\Rect.dat"})
        ::CopyFileA((world.Full + file).c_str(), (folder + file).c_str(), FALSE);
    ::DeleteFileA((folder + "\\quop.cfg").c_str());
    return folder;
}

std::string ReadSettings(const std::string& folder) {
    std::ifstream file(folder + "\\quop.cfg", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteSettings(const std::string& folder, const std::string& bytes) {
    std::ofstream(folder + "\\quop.cfg", std::ios::binary | std::ios::trunc) << bytes;
}

bool TSettingsDialog::Open(HWND creature) {
    // Clicked while it rests on the screen's bottom, its thread held still from the look to the
    // release so that it cannot hop away from under the pointer; tried again should it not show.
    for (int attempt = 0; attempt < 3 && !Visible(); ++attempt) {
        WhileResting(creature, ::GetSystemMetrics(SM_CYSCREEN),
                     [](const RECT& resting) { RightClick(GripPoint(resting)); });
        WaitFor(5000, [&] {
            for (HWND window : FQuop.Windows("TForm2")) {
                if (::IsWindowVisible(window)) FDialog = window;
            }
            return Visible();
        });
    }
    return Visible();
}

HWND TSettingsDialog::Control(const char* caption) const {
    TFind find{caption};
    if (FDialog != nullptr) ::EnumChildWindows(FDialog, &MatchCaption, reinterpret_cast<LPARAM>(&find));
    return find.Found;
}

bool TSettingsDialog::Checked(const char* caption) const {
    HWND control = Control(caption);
    // Bounded: a program that hangs fails the case instead of stopping the driver.
    DWORD_PTR state = BST_UNCHECKED;
    return control != nullptr &&
           ::SendMessageTimeoutA(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG,
                                 static_cast<UINT>(Scaled(5000)), &state) != 0 &&
           state == BST_CHECKED;
}

void TSettingsDialog::Click(const char* caption, TCheck& check) const {
    const std::string name = std::string("\"") + caption + "\"";
    HWND control = Control(caption);
    if (!check.Expect(control != nullptr, "no control " + name)) return;
    const POINT centre = CentreOf(RectOf(control));
    HWND there = nullptr;
    if (!WaitFor(5000, [&] { return (there = ::WindowFromPoint(centre)) == control; })) {
        char what[64] = {};
        ::GetClassNameA(there, what, sizeof what);
        check.Expect(false, name + " is covered by a window of class " + what);
        return;
    }
    const bool toggles = (::GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    const bool before = Checked(caption);
    MoveTo(centre);
    SendButtonAt(centre, MOUSEEVENTF_LEFTDOWN);
    SendButtonAt(centre, MOUSEEVENTF_LEFTUP);
    if (toggles) {
        check.Expect(WaitFor(5000, [&] { return Checked(caption) != before; }), name + " did not change");
    }
    Pump(50);
}

std::vector<bool> TSettingsDialog::ClickAndLook(const char* caption,
                                                std::initializer_list<const char*> looks) const {
    struct TReplies {
        int Count = 0; // the click's reply comes first, then the looks' in order
        std::vector<bool> Checked;
    } replies;
    replies.Checked.assign(looks.size(), false);
    HWND control = Control(caption);
    std::vector<HWND> looked;
    for (const char* look : looks) looked.push_back(Control(look));
    if (control == nullptr || std::find(looked.begin(), looked.end(), nullptr) != looked.end())
        return replies.Checked;
    const SENDASYNCPROC replied = [](HWND, UINT message, ULONG_PTR data, LRESULT result) {
        auto& r = *reinterpret_cast<TReplies*>(data);
        if (message == BM_GETCHECK) r.Checked[r.Count - 1] = result == BST_CHECKED;
        ++r.Count;
    };
    {
        THeldStill held(::GetWindowThreadProcessId(control, nullptr));
        ::SendMessageCallbackA(control, BM_CLICK, 0, 0, replied, reinterpret_cast<ULONG_PTR>(&replies));
        for (HWND window : looked)
            ::SendMessageCallbackA(window, BM_GETCHECK, 0, 0, replied, reinterpret_cast<ULONG_PTR>(&replies));
    }
    WaitFor(5000, [&] { return replies.Count == int(looked.size()) + 1; });
    return replies.Checked;
}

void RightClick(POINT p) {
    MoveTo(p);
    SendButtonAt(p, MOUSEEVENTF_RIGHTDOWN);
    SendButtonAt(p, MOUSEEVENTF_RIGHTUP);
}

void PressKey(WORD key) {
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof inputs[0]);
    Pump(60);
}

} // namespace e2e
