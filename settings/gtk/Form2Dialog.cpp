#include "settings/gtk/Form2Dialog.h"

#include "settings/gtk/NativeWindow.h"

#include <algorithm>
#include <string>
#include <utility>

namespace quop {

namespace {

constexpr char ControlKey[] = "quop-control";
constexpr char MessageTitle[] = "Quop"; // the program's name, as on its other message boxes

// The design's 8-point dialog font and compact classic buttons, so every caption fits the
// design's rectangles as it does in the Windows dialog.
constexpr char Style[] = R"(
#quop-form2 { font-size: 8pt; }
#quop-form2 button { padding: 0 4px; min-height: 0; min-width: 0; }
#quop-form2 checkbutton { padding: 0; min-height: 0; }
#quop-form2 frame > label { margin: 0 2px; }
)";

void ApplyStyle(GtkWidget* window) {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, Style, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(window), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    gtk_widget_set_name(window, "quop-form2");
}

} // namespace

TGtkForm2::TGtkForm2(TForm2& model) : FModel(model) {
    const forms::TDialogDesign& design = forms::Form2Design;
    FWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    ApplyStyle(FWindow);
    gtk_window_set_title(GTK_WINDOW(FWindow), std::string(design.Caption).c_str());
    gtk_window_set_resizable(GTK_WINDOW(FWindow), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(FWindow), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_keep_above(GTK_WINDOW(FWindow), design.StayOnTop);
    g_signal_connect(FWindow, "delete-event", G_CALLBACK(&TGtkForm2::DeleteEvent), this);

    GtkWidget* area = gtk_fixed_new();
    gtk_widget_set_size_request(area, design.ClientWidth, design.ClientHeight);
    gtk_container_add(GTK_CONTAINER(FWindow), area);
    // Put in tab order, and the focus chain says so too: GTK would otherwise go by position.
    GList* chain = nullptr;
    for (TForm2Control id : CreationOrder()) {
        GtkWidget* control = MakeControl(id);
        const TRect r = ClientBounds(id);
        gtk_fixed_put(GTK_FIXED(area), control, r.Left, r.Top);
        FControls[static_cast<std::size_t>(id)] = control;
        if (gtk_widget_get_can_focus(control)) chain = g_list_append(chain, control);
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(area), chain);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(chain);
    gtk_widget_show_all(area);
    // A dialog frame: moved and closed, never resized, minimised or maximised.
    gtk_widget_realize(FWindow);
    GdkWindow* native = gtk_widget_get_window(FWindow);
    gdk_window_set_functions(native, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
    gdk_window_set_decorations(native, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE));
    ShowModelStates();
    ObserveForm2(FModel, [this] { ShowModelStates(); });
}

TGtkForm2::~TGtkForm2() {
    if (FWindow != nullptr) gtk_widget_destroy(FWindow);
}

GtkWidget* TGtkForm2::MakeControl(TForm2Control id) {
    const forms::TControlDesign& c = forms::ControlDesign(id);
    const std::string caption(c.Caption);
    GtkWidget* control = nullptr;
    switch (c.Kind) {
    case forms::TControlKind::CheckBox:
        control = gtk_check_button_new_with_label(caption.c_str());
        break;
    case forms::TControlKind::LatchingButton:
        control = gtk_toggle_button_new_with_label(caption.c_str());
        gtk_widget_set_can_focus(control, FALSE);
        break;
    case forms::TControlKind::PushButton:
        control = gtk_button_new_with_label(caption.c_str());
        break;
    case forms::TControlKind::GroupBox:
        control = gtk_frame_new(caption.c_str());
        break;
    }
    g_object_set_data(G_OBJECT(control), ControlKey, GINT_TO_POINTER(static_cast<int>(id)));
    if (GTK_IS_TOGGLE_BUTTON(control)) {
        g_signal_connect(control, "toggled", G_CALLBACK(&TGtkForm2::Toggled), this);
    } else if (GTK_IS_BUTTON(control)) {
        g_signal_connect(control, "clicked", G_CALLBACK(&TGtkForm2::Clicked), this);
    }
    // A caption that the font makes wider than designed takes the free room beside it.
    int width = c.Width;
    if (c.Kind == forms::TControlKind::CheckBox) {
        gint minimum = 0;
        gint natural = 0;
        gtk_widget_get_preferred_width(control, &minimum, &natural);
        width = std::clamp(natural, c.Width, RoomToTheRight(id) - ClientBounds(id).Left);
    }
    gtk_widget_set_size_request(control, width, c.Height);
    gtk_widget_set_sensitive(control, ShownEnabled(FModel, id));
    return control;
}

void TGtkForm2::Show() {
    GtkWindow* window = GTK_WINDOW(FWindow);
    if (FPlaced) {
        gtk_window_move(window, FLeft, FTop);
    } else {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
        // The keyboard starts at the first control in tab order, as in the Windows dialog.
        gtk_widget_grab_focus(FControls[static_cast<std::size_t>(CreationOrder().front())]);
    }
    FPlaced = true;
    gtk_widget_show(FWindow);
    gtk_window_present(window);
}

void TGtkForm2::Hide() {
    if (!gtk_widget_get_visible(FWindow)) return;
    gtk_window_get_position(GTK_WINDOW(FWindow), &FLeft, &FTop);
    gtk_widget_hide(FWindow);
}

THandle TGtkForm2::Handle() {
    return NativeWindowOf(FWindow);
}

void TGtkForm2::ShowMessage(const std::string& text) {
    // Not gtk_dialog_run: its loop of its own would stop the creature while the box is shown.
    GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(FWindow), GTK_DIALOG_DESTROY_WITH_PARENT,
                                            GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(box), MessageTitle);
    gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
    g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(box);
    gtk_window_present(GTK_WINDOW(box));
}

int TGtkForm2::Prepare(pollfd* fds, int capacity, int& timeoutMs) {
    return FContext.Prepare(fds, capacity, timeoutMs);
}

void TGtkForm2::Dispatch(const pollfd* fds, int count) {
    FContext.Dispatch(fds, count);
    if (FFailure) std::rethrow_exception(std::exchange(FFailure, nullptr));
}

void TGtkForm2::ShowModelStates() {
    FShowingModel = true;
    for (std::size_t i = 0; i < FControls.size(); ++i) {
        if (!GTK_IS_TOGGLE_BUTTON(FControls[i])) continue;
        const bool checked = ShownChecked(FModel, static_cast<TForm2Control>(i));
        GtkToggleButton* button = GTK_TOGGLE_BUTTON(FControls[i]);
        if (gtk_toggle_button_get_active(button) != checked) gtk_toggle_button_set_active(button, checked);
    }
    FShowingModel = false;
}

void TGtkForm2::Operate(GtkWidget* widget, bool checked) {
    const auto id =
        static_cast<TForm2Control>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), ControlKey)));
    try {
        quop::Operate(FModel, id, checked);
        ShowModelStates();
    } catch (...) {
        FFailure = std::current_exception();
    }
}

void TGtkForm2::Toggled(GtkToggleButton* button, gpointer self) {
    auto* form = static_cast<TGtkForm2*>(self);
    if (!form->FShowingModel) form->Operate(GTK_WIDGET(button), gtk_toggle_button_get_active(button));
}

void TGtkForm2::Clicked(GtkButton* button, gpointer self) {
    static_cast<TGtkForm2*>(self)->Operate(GTK_WIDGET(button), false);
}

gboolean TGtkForm2::DeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
    // The close box: the same as "OK", and the window stays for the next showing.
    auto* form = static_cast<TGtkForm2*>(self);
    form->Operate(form->FControls[static_cast<std::size_t>(TForm2Control::Button1)], false);
    return TRUE;
}

} // namespace quop
