#pragma once
// The settings dialog with GTK 3: standard widgets laid out from the stored design, showing the
// model TForm2 and passing the user's clicks to it; screen readers meet ordinary check buttons,
// toggle buttons and buttons.

#include "desktop/linux/SettingsView.h"
#include "settings/Form2Binding.h"
#include "settings/gtk/MainContext.h"

#include <array>
#include <exception>
#include <gtk/gtk.h>
#include <string>

namespace quop {

class TGtkForm2 final : public TSettingsView {
public:
    // GTK is initialised. Makes the dialog hidden, its controls showing the model from now on.
    explicit TGtkForm2(TForm2& model);
    // Runs after the model is gone (the program ends): touches only its own widgets.
    ~TGtkForm2() override;
    TGtkForm2(const TGtkForm2&) = delete;
    TGtkForm2& operator=(const TGtkForm2&) = delete;

    void Show() override;
    void Hide() override;
    THandle Handle() override;
    void ShowMessage(const std::string& text) override;
    int Prepare(pollfd* fds, int capacity, int& timeoutMs) override;
    // Exceptions of the model's handlers cannot pass through GTK's C frames: they are kept and
    // thrown here, into the program's loop.
    void Dispatch(const pollfd* fds, int count) override;

private:
    static void Toggled(GtkToggleButton* button, gpointer self);
    static void Clicked(GtkButton* button, gpointer self);
    static gboolean DeleteEvent(GtkWidget* window, GdkEvent* event, gpointer self);

    GtkWidget* MakeControl(TForm2Control id);
    // The user operated a control; the model decides and every control shows its states.
    void Operate(GtkWidget* widget, bool checked);
    void ShowModelStates();

    TForm2& FModel;
    TMainContext FContext;
    GtkWidget* FWindow = nullptr;
    std::array<GtkWidget*, Form2ControlCount> FControls{};
    bool FShowingModel = false; // the toggles set now are the model's, not the user's
    bool FPlaced = false;       // shown once: later showings keep the place
    int FLeft = 0;              // where the user left the window
    int FTop = 0;
    std::exception_ptr FFailure;
};

} // namespace quop
