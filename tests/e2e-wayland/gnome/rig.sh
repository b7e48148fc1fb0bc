# What the cases ask of GNOME Shell through the test rig's extension (rig.js), sourced by the cases
# that run inside with-compositor.sh gnome. Windows are named by title or by app id.

rig() { # rig METHOD [GDBUS ARGS...]: the method's answer as gdbus prints it
    local method=$1
    shift
    # After --, a negative number is an argument, not an option.
    gdbus call --session --dest quop.e2e.Rig --object-path /quop/e2e/Rig --method "quop.e2e.Rig1.$method" -- "$@"
}

# Moves the window's frame to X Y; fails when there is no such window.
rig_place() { rig MoveWindow "$1" "$2" "$3" | grep -q true; }

# Asks the window to close, as its close button would.
rig_close() { rig CloseWindow "$1" | grep -q true; }

# Minimizes the window, as its minimize button would.
rig_minimize() { rig MinimizeWindow "$1" | grep -q true; }

# The window's frame: x y width height; nothing when there is no such window.
rig_rect() { rig WindowRect "$1" | sed -n 's/^(true, \(-\?[0-9]*\), \(-\?[0-9]*\), \([0-9]*\), \([0-9]*\))$/\1 \2 \3 \4/p'; }

# The title of the window that has the keyboard, empty when none has.
rig_focused() { rig FocusedWindow | sed -n "s/^('\(.*\)',)$/\1/p"; }

# Gives the window the keyboard, as a click on it would.
rig_activate() { rig ActivateWindow "$1" | grep -q true; }

# One gesture of the virtual pointer in the layout's logical pixels, in the words of the pointer
# program the cases use elsewhere: move X Y, press, release, rpress, rrelease, pause MS.
rig_pointer() {
    local words
    words=$(printf "'%s'," "$@")
    rig Pointer "[${words%,}]" >/dev/null
}

# The whole stage as a PNG.
rig_screenshot() { rig Screenshot "$1" >/dev/null; }

# Turns an extension off or on through the shell itself (gnome-extensions would write to a
# settings store other than the one this shell reads).
shell_extension() { # shell_extension enable|disable UUID
    local method=EnableExtension
    [ "$1" = enable ] || method=DisableExtension
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method "org.gnome.Shell.Extensions.$method" "$2" | grep -q true
}
