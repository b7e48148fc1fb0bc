#pragma once
// The settings dialog's model: six check boxes with the class library's click semantics, the
// control panel's five latching buttons, and the dialog's handlers. Native dialogs are views of it.

#include "core/Controls.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace quop {

// What the dialog's handlers do outside the dialog: the creature window, the dialog's own window,
// the browser. Implemented by each platform.
class TForm2Host {
public:
    virtual ~TForm2Host() = default;
    // Switches the creature window between stay-on-top and normal; nothing when it already is so.
    virtual void SetCreatureStayOnTop(bool stayOnTop) = 0;
    // ShowWindow(creature, SW_SHOW): the creature is visible afterwards, whatever happened to it.
    virtual void ShowCreatureWindow() = 0;
    // Closes the creature window, which ends the program.
    virtual void CloseCreatureWindow() = 0;
    // Hides the dialog (OK and the close box).
    virtual void HideDialog() = 0;
    // Opens an https address in the default browser, owned by the dialog.
    virtual void OpenAddress(const std::string& address) = 0;
    // Tells the user something in a message box over the dialog, with the program's title, as the
    // class library's ShowMessage does; returns once the box is closed or handed to the dialog.
    virtual void ShowMessage(const std::string& text) = 0;
};

// A check box: setting a new state runs the click handler, setting the same state runs nothing.
class TCheckBox {
public:
    explicit TCheckBox(bool checked) : FChecked(checked) {}
    bool Checked() const { return FChecked; }
    void SetChecked(bool checked);

    std::function<void()> OnClick;  // the box's click handler
    std::function<void()> OnChange; // a view's observer, told after the handler ran

private:
    bool FChecked;
};

// The latching buttons: at most one down, all up allowed.
class TLatchGroup {
public:
    static constexpr int Count = 5;
    bool Down(TPanelButton button) const { return FDown[Index(button)]; }
    // A left click: puts an up button down and releases the others; releases the down button.
    void Click(TPanelButton button);
    // Releases a button (the behaviour chooser, having acted on it).
    void Release(TPanelButton button);

    std::function<void()> OnChange; // a view's observer

private:
    static int Index(TPanelButton button) { return static_cast<int>(button); }
    std::array<bool, Count> FDown{};
};

// What a failed save tells the user: the settings file and the reason.
std::string SaveFailureText(const std::string& settingsPath, const std::error_code& error);

// Whether a save makes the settings file's folder when it is missing.
enum class TSettingsFolder { MustExist, MadeOnSave };

class TForm2 final : public TDialogControls {
public:
    // The donation page is the build's unless given; an empty one disables "Donation".
    explicit TForm2(TForm2Host& host, std::string settingsPath = "quop.cfg",
                    TSettingsFolder folder = TSettingsFolder::MustExist,
                    std::string donationAddress = DonationAddress());
    // The handlers are wired to this instance.
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    TCheckBox cHang{true};
    TCheckBox cTop{true};
    TCheckBox cMegm{true};
    TCheckBox cHit{true};
    TCheckBox cNemegym{true};
    TCheckBox cNemsemmi{false};
    TLatchGroup ControlPanel;

    void Button1Click(); // OK
    void Button2Click(); // Remove
    void Button3Click(); // Save; a failure is shown in a message box
    void Button4Click(); // Donation
    void cTopClick();
    void cNemegymClick();
    void cNemsemmiClick();

    // The donation page's address, from the build's settings; empty when the build names no account.
    static std::string DonationAddress();
    // Whether "Donation" has a page to open; the views show the button disabled otherwise.
    bool DonationOffered() const { return !FDonationAddress.empty(); }

    bool Checked(TOption option) const override;
    bool Down(TPanelButton button) const override;
    void Release(TPanelButton button) override;
    void LoadSettings() override;
    // Writes the settings file; on failure the old file is kept and the result is what the user
    // is told (the file and the reason), else nothing.
    std::optional<std::string> SaveSettings();

    TCheckBox& Box(TOption option);
    const TCheckBox& Box(TOption option) const;

private:
    TForm2Host& FHost;
    std::string FSettingsPath;
    TSettingsFolder FSettingsFolder;
    std::string FDonationAddress;
};

} // namespace quop
