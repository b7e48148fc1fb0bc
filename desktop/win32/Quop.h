#pragma once
// TQuop on Windows: the creature's window, its working images, the resource module and strips, the
// 50 ms timer, and the translation of its messages into calls of the core.

#include "core/Creature.h"
#include "desktop/ControlsSlot.h"
#include "desktop/Pointer.h"
#include "desktop/Scale.h"
#include "desktop/win32/GdiImage.h"
#include "desktop/win32/ResourceStrips.h"
#include "desktop/win32/SettingsView.h"
#include "desktop/win32/Win32Desktop.h"

#include <filesystem>
#include <vector>

#include <windows.h>

namespace quop {

class TQuop final : public TCreatureWindow, private TPointerActions {
public:
    // Creates the window (hidden until Show), seeds the generator, makes the working images, loads
    // the module, the strips and the frame bounds, and sets the initial state. Throws, with the
    // window gone again, when a strip is missing or unusable. The data files are looked for in the
    // current folder, then in each of the data directories.
    TQuop(HINSTANCE instance, const std::vector<std::filesystem::path>& dataDirectories);
    ~TQuop() override;
    TQuop(const TQuop&) = delete;
    TQuop& operator=(const TQuop&) = delete;

    void AttachControls(TDialogControls& controls) { FControls.Attach(controls); }
    void AttachSettingsView(TSettingsView* view) { FSettingsView = view; }
    TSettingsView* SettingsView() const { return FSettingsView; }
    TWin32Desktop& Desktop() { return FDesktop; }

    // Shows the window where it is, without taking the focus.
    void Show();
    // A close request: FormClose, then the window goes and the message loop ends with exit code 0.
    void Close();
    // Switches between staying above ordinary windows and not, without activating.
    void SetStayOnTop(bool stayOnTop);

    THandle Handle() override;
    TRect Bounds() const override { return FBounds; }
    void SetVisible(bool visible) override;
    void CopyFrame(TStrip strip, int k) override;
    void Invalidate() override;
    void SetBounds(int left, int top, int width, int height) override;

private:
    struct TWindowHandle {
        HWND Window = nullptr;
        ~TWindowHandle();
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Timer1Timer();
    void PaintSprite();
    void FormClose();
    LRESULT MouseMessage(UINT message, WPARAM wParam);

    void ShowSettingsDialog() override;
    void CloseCreatureWindow() override;

    // The window's offset inside the cell of the frame shown.
    TPoint CellOffset() const;

    TWindowHandle FWindow; // first made, last gone
    TWin32Desktop FDesktop;
    // The creature lives in logical pixels: at the screen's scale the desktop is seen through this.
    TScaledDesktop FLogical{FDesktop, TScale()};
    TCreatureState FState;
    TControlsSlot FControls;
    TGdiImage FFrameImage;
    // The colour key does what these did (keeping what lay beneath); kept as the window's images.
    TGdiImage FBackImage;
    TGdiImage FComposeImage;
    TResourceLibrary ResourceModule;
    TStripBitmaps StripImages;
    TFrameBoundsTable FFrameBounds;
    TCreature FCreature{FState, *this, FLogical, FControls, FFrameBounds};
    TRect FBounds; // logical, as the animation gave it
    // At a scale other than 1: the strips' cell, each frame's visible box in it, the art's ground
    // line at both sizes, the frame shown, and the window's physical rectangle.
    int FCell = CellSize;
    std::array<TRect, FrameCount> FScaledBoxes{};
    TGroundLines FGround{};
    int FShownIndex = 0;
    TRect FPhysical;
    bool FVisible = true;
    bool FClosed = false; // FormClose ran: images, strips and module are released
    TSettingsView* FSettingsView = nullptr;
};

} // namespace quop
