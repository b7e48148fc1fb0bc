#include "settings/Form2.h"

#include "settings/DonationAddress.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"

#include <cassert>
#include <cctype>
#include <filesystem>
#include <optional>
#include <utility>

// Set by the build (settings/CMakeLists.txt) from the packager's cache variables.
#if !defined(QUOP_DONATION_HOST) || !defined(QUOP_DONATION_ACCOUNT)
#error "QUOP_DONATION_HOST and QUOP_DONATION_ACCOUNT come from the build"
#endif
static_assert(quop::IsPlainHostName(QUOP_DONATION_HOST), "the donation host must be a plain host name");

namespace quop {

namespace {

// The box behind an option, for the const and the mutable form alike.
template <typename Form> auto& BoxOf(Form& form, TOption option) {
    switch (option) {
    case TOption::cHang:
        return form.cHang;
    case TOption::cTop:
        return form.cTop;
    case TOption::cMegm:
        return form.cMegm;
    case TOption::cHit:
        return form.cHit;
    case TOption::cNemegym:
        return form.cNemegym;
    case TOption::cNemsemmi:
        return form.cNemsemmi;
    }
    assert(false && "not a check box of the dialog");
    return form.cHang;
}

// The system's reason as a clause: without the full stop and line end some systems add.
std::string Reason(const std::error_code& error) {
    std::string reason = error.message();
    while (!reason.empty() &&
           (reason.back() == '.' || std::isspace(static_cast<unsigned char>(reason.back()))))
        reason.pop_back();
    return reason;
}

} // namespace

std::string SaveFailureText(const std::string& settingsPath, const std::error_code& error) {
    if (settingsPath.empty()) return "The settings could not be saved: there is no folder to keep them in.";
    // The whole path, so the user can find the file whatever the current directory was.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(settingsPath, ignored);
    const std::string file = absolute.empty() ? settingsPath : absolute.string();
    return "The settings could not be saved to \"" + file + "\": " + Reason(error) + ".";
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == FChecked) return;
    FChecked = checked;
    if (OnClick) OnClick();
    if (OnChange) OnChange();
}

void TLatchGroup::Click(TPanelButton button) {
    const bool wasDown = Down(button);
    FDown.fill(false);
    FDown[Index(button)] = !wasDown;
    if (OnChange) OnChange();
}

void TLatchGroup::Release(TPanelButton button) {
    if (!Down(button)) return;
    FDown[Index(button)] = false;
    if (OnChange) OnChange();
}

TForm2::TForm2(TForm2Host& host, std::string settingsPath, TSettingsFolder folder,
               std::string donationAddress)
    : FHost(host), FSettingsPath(std::move(settingsPath)), FSettingsFolder(folder),
      FDonationAddress(std::move(donationAddress)) {
    cTop.OnClick = [this] { cTopClick(); };
    cNemegym.OnClick = [this] { cNemegymClick(); };
    cNemsemmi.OnClick = [this] { cNemsemmiClick(); };
}

void TForm2::Button1Click() {
    FHost.HideDialog();
}

void TForm2::Button2Click() {
    FHost.CloseCreatureWindow();
}

void TForm2::Button3Click() {
    if (const std::optional<std::string> failure = SaveSettings()) FHost.ShowMessage(*failure);
}

void TForm2::Button4Click() {
    // A disabled button is never clicked; a keyboard or a test may still call the handler.
    if (DonationOffered()) FHost.OpenAddress(FDonationAddress);
}

void TForm2::cTopClick() {
    FHost.SetCreatureStayOnTop(cTop.Checked());
    // A changed style recreates the creature's window hidden; an unchanged one costs only this show.
    FHost.ShowCreatureWindow();
}

void TForm2::cNemegymClick() {
    if (!cNemegym.Checked()) cNemsemmi.SetChecked(false);
}

void TForm2::cNemsemmiClick() {
    if (cNemsemmi.Checked()) cNemegym.SetChecked(true);
}

std::string TForm2::DonationAddress() {
    return DonationPageAddress(QUOP_DONATION_HOST, QUOP_DONATION_ACCOUNT);
}

bool TForm2::Checked(TOption option) const {
    return Box(option).Checked();
}

bool TForm2::Down(TPanelButton button) const {
    return ControlPanel.Down(button);
}

void TForm2::Release(TPanelButton button) {
    ControlPanel.Release(button);
}

void TForm2::LoadSettings() {
    const std::optional<TSettingsValues> values = ReadSettingsFile(FSettingsPath);
    if (!values) return;
    // Setting each box runs its handler on a change, as a click would; cTopClick then runs once more
    // so the creature is shown in the loaded style. An unreadable value ends the loading there: that
    // box and the later ones keep their states, and without an applied cTop line no cTopClick runs.
    for (int i = 0; i < values->Count; ++i) {
        const TOption option = SettingsOrder[i];
        Box(option).SetChecked(values->Ticked[i]);
        if (option == TOption::cTop) cTopClick();
    }
}

std::optional<std::string> TForm2::SaveSettings() {
    TSettingsStates states{};
    for (int i = 0; i < SettingsCount; ++i) states[i] = Box(SettingsOrder[i]).Checked();
    std::error_code error;
    if (FSettingsFolder == TSettingsFolder::MadeOnSave) error = MakeSettingsFolder(FSettingsPath);
    if (!error) error = WriteSettingsFile(FSettingsPath, states);
    // The old file is kept; the user, who believes the settings kept, is told otherwise.
    if (!error) return std::nullopt;
    return SaveFailureText(FSettingsPath, error);
}

TCheckBox& TForm2::Box(TOption option) {
    return BoxOf(*this, option);
}

const TCheckBox& TForm2::Box(TOption option) const {
    return BoxOf(*this, option);
}

} // namespace quop
