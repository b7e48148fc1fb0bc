#pragma once
// A desktop for tests: a screen, top-level windows in z-order with children, a cursor, recorded
// sounds and shown windows, and a count of every query. Also a creature window that is itself one
// of the desktop's windows, and plain dialog controls.

#include "core/Controls.h"
#include "core/CreatureWindow.h"
#include "core/Desktop.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quop::test {

struct TScriptedWindow {
    THandle Handle = NoWindow;
    TRect Rect;
    std::string ClassName;
    THandle Parent = NoWindow; // a child lies above its parent, inside it
};

struct TQueryCounts {
    int WindowFromPoint = 0;
    int GetWindowRect = 0;
    int GetClassName = 0;
    int ScreenSize = 0;
    int CursorPos = 0;
};

class TScriptedDesktop final : public TDesktop {
public:
    int Width = 1024;
    int Height = 768;
    TPoint Cursor;
    bool CursorFails = false;
    std::vector<std::string> Sounds;
    bool RecordSounds = true; // off where allocations are counted
    int SoundsPlayed = 0;
    std::vector<THandle> Shown;
    std::vector<std::string> Opened;
    TQueryCounts Counts;

    // Windows, topmost first. A point hits the topmost top-level window containing it, then the
    // first of its children that contains it.
    std::vector<TScriptedWindow> Windows;

    THandle AddWindow(TRect rect, std::string className = "Window", THandle parent = NoWindow) {
        const THandle handle = NextHandle++;
        Windows.push_back({handle, rect, std::move(className), parent});
        return handle;
    }
    // Puts a new top-level window above all others.
    THandle AddTopWindow(TRect rect, std::string className = "Window") {
        const THandle handle = NextHandle++;
        Windows.insert(Windows.begin(), {handle, rect, std::move(className), NoWindow});
        return handle;
    }
    TScriptedWindow* Find(THandle handle) {
        for (auto& w : Windows)
            if (w.Handle == handle) return &w;
        return nullptr;
    }
    void Move(THandle handle, int dx, int dy) {
        TScriptedWindow* w = Find(handle);
        w->Rect = {w->Rect.Left + dx, w->Rect.Top + dy, w->Rect.Right + dx, w->Rect.Bottom + dy};
        for (auto& child : Windows)
            if (child.Parent == handle) Move(child.Handle, dx, dy);
    }
    void Remove(THandle handle) {
        std::erase_if(Windows,
                      [&](const TScriptedWindow& w) { return w.Handle == handle || w.Parent == handle; });
    }

    int ScreenWidth() override { return ++Counts.ScreenSize, Width; }
    int ScreenHeight() override { return ++Counts.ScreenSize, Height; }
    // Several monitors, primary first; none is the one screen of Width x Height.
    std::vector<TRect> Monitors;
    int MonitorCount() override { return Monitors.empty() ? TDesktop::MonitorCount() : int(Monitors.size()); }
    TRect MonitorRect(int index) override {
        return Monitors.empty() ? TDesktop::MonitorRect(index) : Monitors.at(std::size_t(index));
    }

    THandle WindowFromPoint(TPoint p) override { return WindowFromPointBeneath(p, NoWindow); }

    THandle WindowFromPointBeneath(TPoint p, THandle skipped) override {
        ++Counts.WindowFromPoint;
        for (const auto& top : Windows) {
            if (top.Parent != NoWindow || top.Handle == skipped || !Contains(top.Rect, p)) continue;
            for (const auto& child : Windows)
                if (child.Parent == top.Handle && Contains(child.Rect, p)) return child.Handle;
            return top.Handle;
        }
        return NoWindow;
    }

    bool GetWindowRect(THandle window, TRect& rect) override {
        ++Counts.GetWindowRect;
        const TScriptedWindow* w = Find(window);
        if (w == nullptr) return false;
        rect = w->Rect;
        return true;
    }

    int GetClassNameA(THandle window, char* buffer, int size) override {
        ++Counts.GetClassName;
        const TScriptedWindow* w = Find(window);
        const std::string name = w == nullptr ? std::string() : w->ClassName.substr(0, size - 1);
        std::memcpy(buffer, name.c_str(), name.size() + 1);
        return static_cast<int>(name.size());
    }

    TPoint CursorPos() override {
        ++Counts.CursorPos;
        if (CursorFails) throw std::runtime_error("cannot read the pointer position");
        return Cursor;
    }

    void PlaySoundA(const char* name) override {
        ++SoundsPlayed;
        if (RecordSounds) Sounds.emplace_back(name);
    }
    void ShowWindow(THandle window) override { Shown.push_back(window); }
    void ShellExecuteA(THandle, const char* address) override { Opened.emplace_back(address); }

private:
    static bool Contains(const TRect& r, TPoint p) {
        return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
    }
    THandle NextHandle = 100;
};

// The creature's own window, placed on the scripted desktop as its topmost window.
class TScriptedCreatureWindow final : public TCreatureWindow {
public:
    explicit TScriptedCreatureWindow(TScriptedDesktop& desktop)
        : Desktop(desktop), OwnHandle(desktop.AddTopWindow({0, 0, 137, 95}, "TQuop")) {}

    THandle Handle() override { return OwnHandle; }
    TRect Bounds() const override { return Rect; }
    void SetVisible(bool visible) override {
        Visible = visible;
        ++VisibleChanges;
    }
    void CopyFrame(TStrip strip, int k) override {
        LastStrip = strip;
        LastFrame = k;
        ++Copies;
    }
    void Invalidate() override { ++Invalidations; }
    void SetBounds(int left, int top, int width, int height) override {
        Rect = {left, top, left + width, top + height};
        if (TScriptedWindow* w = Desktop.Find(OwnHandle)) w->Rect = Rect;
        ++BoundsChanges;
    }

    TScriptedDesktop& Desktop;
    THandle OwnHandle;
    TRect Rect{0, 0, 137, 95}; // the design size, placed at the screen's top-left by the system
    bool Visible = true;
    int VisibleChanges = 0;
    TStrip LastStrip = stQuop1;
    int LastFrame = -1;
    int Copies = 0;
    int Invalidations = 0;
    int BoundsChanges = 0;
};

// Check boxes and latching buttons as plain values.
class TPlainControls final : public TDialogControls {
public:
    std::array<bool, 6> Options{true, true, true, true, true, false};
    std::array<bool, 5> Buttons{};
    int Loads = 0;
    mutable int OptionReads = 0;

    bool& Option(TOption o) { return Options[static_cast<int>(o)]; }
    bool& Button(TPanelButton b) { return Buttons[static_cast<int>(b)]; }

    bool Checked(TOption o) const override { return ++OptionReads, Options[static_cast<int>(o)]; }
    bool Down(TPanelButton b) const override { return Buttons[static_cast<int>(b)]; }
    void Release(TPanelButton b) override { Buttons[static_cast<int>(b)] = false; }
    void LoadSettings() override {
        ++Loads;
        if (OnLoad) OnLoad();
    }

    std::function<void()> OnLoad;
};

} // namespace quop::test
