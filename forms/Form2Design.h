#pragma once
// The stored design of the settings dialog Form2: the form and its controls, as the native dialogs
// build them. Positions are client pixels of the parent; the latching buttons' parent is GroupBox1.

#include <array>
#include <cstdint>
#include <string_view>

namespace quop::forms {

enum class TControlKind : std::uint8_t { CheckBox, PushButton, GroupBox, LatchingButton };

// The dialog's controls in declaration order, which is also the order of creation.
enum class TForm2Control : std::uint8_t {
    Button1,
    cHang,
    Button2,
    cMegm,
    cHit,
    cNemegym,
    cNemsemmi,
    cTop,
    Button3,
    GroupBox1,
    vMozg,
    vBrek,
    vFord,
    vUgr,
    vStop,
    Button4,
    None
};

// Not reachable by the Tab key.
inline constexpr int NoTabStop = -1;

struct TControlDesign {
    TForm2Control Id;
    std::string_view Name;
    TControlKind Kind;
    TForm2Control Parent; // None: the dialog itself
    int Left, Top, Width, Height;
    std::string_view Caption;
    bool Checked; // check boxes ticked, latching buttons down
    int TabOrder;
    std::string_view ClickHandler; // empty: none
};

inline constexpr std::array<TControlDesign, 16> Form2Controls{{
    // clang-format off
    // id                        name         kind                           parent                   left  top  w    h   caption                        checked tab         handler
    {TForm2Control::Button1,   "Button1",   TControlKind::PushButton,     TForm2Control::None,      224,  16,  75, 25, "OK",                          false, 0,          "Button1Click"},
    {TForm2Control::cHang,     "cHang",     TControlKind::CheckBox,       TForm2Control::None,       16,  16,  81, 17, "Sound",                       true,  1,          ""},
    {TForm2Control::Button2,   "Button2",   TControlKind::PushButton,     TForm2Control::None,      224,  80,  75, 25, "Remove",                      false, 2,          "Button2Click"},
    {TForm2Control::cMegm,     "cMegm",     TControlKind::CheckBox,       TForm2Control::None,       16,  64, 177, 17, "Stay on moving windows",      true,  3,          ""},
    {TForm2Control::cHit,      "cHit",      TControlKind::CheckBox,       TForm2Control::None,       16,  88,  81, 17, "Collisions",                  true,  4,          ""},
    {TForm2Control::cNemegym,  "cNemegym",  TControlKind::CheckBox,       TForm2Control::None,       16, 112, 153, 17, "Do not jump at other quops",  true,  5,          "cNemegymClick"},
    {TForm2Control::cNemsemmi, "cNemsemmi", TControlKind::CheckBox,       TForm2Control::None,       16, 136, 161, 17, "Do not jump at anything",     false, 6,          "cNemsemmiClick"},
    {TForm2Control::cTop,      "cTop",      TControlKind::CheckBox,       TForm2Control::None,       16,  40,  97, 17, "Always on top",               true,  7,          "cTopClick"},
    {TForm2Control::Button3,   "Button3",   TControlKind::PushButton,     TForm2Control::None,      224,  48,  75, 25, "Save",                        false, 8,          "Button3Click"},
    {TForm2Control::GroupBox1, "GroupBox1", TControlKind::GroupBox,       TForm2Control::None,        8, 168, 297, 54, "Control panel",               false, 9,          ""},
    {TForm2Control::vMozg,     "vMozg",     TControlKind::LatchingButton, TForm2Control::GroupBox1,  64,  21,  53, 25, "Move",                        false, NoTabStop,  ""},
    {TForm2Control::vBrek,     "vBrek",     TControlKind::LatchingButton, TForm2Control::GroupBox1, 120,  21,  53, 25, "Croak",                       false, NoTabStop,  ""},
    {TForm2Control::vFord,     "vFord",     TControlKind::LatchingButton, TForm2Control::GroupBox1, 176,  21,  53, 25, "Turn",                        false, NoTabStop,  ""},
    {TForm2Control::vUgr,      "vUgr",      TControlKind::LatchingButton, TForm2Control::GroupBox1, 232,  21,  53, 25, "Jump",                        false, NoTabStop,  ""},
    {TForm2Control::vStop,     "vStop",     TControlKind::LatchingButton, TForm2Control::GroupBox1,   8,  21,  53, 25, "Stop",                        false, NoTabStop,  ""},
    {TForm2Control::Button4,   "Button4",   TControlKind::PushButton,     TForm2Control::None,      224, 128,  75, 25, "Donation",                    false, 10,         "Button4Click"},
    // clang-format on
}};

// The latching buttons form one group: at most one down, all up allowed.
inline constexpr int LatchGroupIndex = 1;
inline constexpr bool LatchAllowAllUp = true;

struct TDialogDesign {
    std::string_view Name;
    std::string_view ClassName;
    std::string_view Caption;
    int ClientWidth, ClientHeight;
    std::string_view FontName;
    int FontPoints;
    int FontPixelHeight; // at 96 dots per inch
    bool DialogFrame;    // title bar with close box only, not resizable
    bool StayOnTop;
    bool CentredWhenFirstShown; // later showings keep where the user left it
    bool VisibleAfterCreation;
    bool HasDefaultButton; // Enter presses nothing
    bool HasCancelButton;  // Esc presses nothing
};

inline constexpr TDialogDesign Form2Design{
    .Name = "Form2",
    .ClassName = "TForm2",
    // The program's name and an author credit, which whoever packages Quop may change.
    .Caption = "Quop  -  by: Quop developers",
    .ClientWidth = 314,
    .ClientHeight = 228,
    .FontName = "MS Sans Serif",
    .FontPoints = 8,
    .FontPixelHeight = 11,
    .DialogFrame = true,
    .StayOnTop = true,
    .CentredWhenFirstShown = true,
    .VisibleAfterCreation = false,
    .HasDefaultButton = false,
    .HasCancelButton = false,
};

// The design of one control by its id.
constexpr const TControlDesign& ControlDesign(TForm2Control id) {
    return Form2Controls[static_cast<int>(id)];
}

} // namespace quop::forms
