#!/usr/bin/env bash
# Runs a command on a headless Wayland desktop of its own: sway (software rendering, no input
# devices), KWin (`kwin_wayland --virtual`), KWin nested on an Xvfb of its own (kwin-nested:
# its outputs are windows there, side by side as in its layout, so the X server's pointer moved
# there is KWin's pointer and the X screen shows what KWin draws) or GNOME Shell
# (`gnome-shell --headless`).
# Usage: with-compositor.sh sway|kwin|kwin-nested|gnome COMMAND [ARGS...]
# The command gets WAYLAND_DISPLAY, XDG_RUNTIME_DIR, QUOP_E2E_COMPOSITOR (the compositor's name) and
# QUOP_E2E_COMPOSITOR_PID, SWAYSOCK under sway, a session bus of the desktop's own under KWin and
# GNOME, and QUOP_E2E_X11_DISPLAY (the Xvfb) under kwin-nested. kwin-nested and gnome make
# QUOP_E2E_OUTPUTS outputs (default 1), kwin-nested's at the scale QUOP_E2E_SCALE (default 1; 1.5
# for 150 %: the X server shows each output's logical pixels 1.5 times). With QUOP_E2E_XWAYLAND set, KWin and GNOME Shell run an
# Xwayland (GNOME's display is the command's DISPLAY). It runs as the
# caller; sway refuses to run as root, so as root sway alone runs as the unprivileged user
# quop-e2e (made when missing), in a runtime directory of its own that root can also reach.
# KWin's installed binary carries a file capability, which a process that may not raise it cannot
# execute; a plain copy named kwin_wayland runs instead.
# KWin offers its window list only to programs whose installed desktop entry names it: with
# QUOP_E2E_GRANT set to a program's full path, KWin's data directory holds such an entry for it.
# GNOME Shell runs with the extensions in QUOP_E2E_GNOME_EXTENSIONS (built extension folders, each
# named by its uuid, separated by colons) enabled, and QUOP_E2E_OUTPUTS (default 1) virtual monitors
# side by side, without XWayland unless QUOP_E2E_XWAYLAND is set (then DISPLAY names it); see
# gnome/rig.sh for what the cases can ask of it.
# Waits for the desktop up to deadlines that QUOP_E2E_TIME_SCALE (default 1) stretches.
set -euo pipefail

compositor=${1:?usage: with-compositor.sh sway|kwin|kwin-nested|gnome COMMAND [ARGS...]}
shift

runtime=$(mktemp -d -t quop-wayland.XXXXXX) # under $TMPDIR where it is set
cleanup() {
    if [ -n "${server:-}" ]; then kill "$server" 2>/dev/null || true; fi
    if [ -n "${bus:-}" ]; then kill "$bus" 2>/dev/null || true; fi
    if [ -n "${system_bus:-}" ]; then kill "$system_bus" 2>/dev/null || true; fi
    if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/../e2e-time.sh"

# Waits until the probe succeeds; says what it waited for when it does not in time.
wait_for() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + $(scaled "$seconds")))
    until "$@" >/dev/null 2>&1; do
        if [ $SECONDS -ge $deadline ] || ! kill -0 "$server" 2>/dev/null; then
            echo "with-compositor: $compositor gave no $what within $(scaled "$seconds") s; it $(kill -0 "$server" 2>/dev/null && echo runs || echo ended) and said:" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.05
    done
}

display_socket() {
    local socket
    for socket in "$runtime"/wayland-*; do
        case "$socket" in *.lock) continue ;; esac
        [ -S "$socket" ] && { basename "$socket"; return 0; }
    done
    return 1
}

start_sway() {
    local as=()
    if [ "$(id -u)" -eq 0 ]; then
        id -u quop-e2e >/dev/null 2>&1 ||
            useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin quop-e2e
        chown quop-e2e: "$runtime"
        as=(setpriv --reuid=quop-e2e --regid=quop-e2e --clear-groups --reset-env)
    fi
    chmod 0700 "$runtime"
    # No bar, no borders: a window's rectangle is what its program draws. The test windows float so
    # the cases place them.
    cat >"$runtime/sway.conf" <<CONF
output HEADLESS-1 resolution ${QUOP_E2E_OUTPUT:-1280x1024} position 0 0
default_border none
default_floating_border none
focus_follows_mouse no
xwayland disable
for_window [app_id="^quop-e2e"] floating enable
CONF
    [ -z "${as[*]}" ] || chown quop-e2e: "$runtime/sway.conf"
    "${as[@]}" env XDG_RUNTIME_DIR="$runtime" HOME="$runtime" PATH=/usr/bin:/bin \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$runtime/sway.conf" >"$runtime/sway.log" 2>&1 &
    server=$!
    sway_socket() { compgen -G "$runtime/sway-ipc.*.sock" >/dev/null; }
    wait_for "IPC socket" 30 sway_socket
    SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock" | head -n1)
    export SWAYSOCK
    wait_for "answer over its IPC" 30 swaymsg -t get_version
    wait_for "display socket" 30 display_socket
}

start_kwin() {
    chmod 0700 "$runtime"
    mkdir -p "$runtime/bin"
    cp "$(command -v kwin_wayland)" "$runtime/bin/kwin_wayland"
    # KWin wants a session bus (its scripting interface lives there).
    if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$runtime/bus.address" 4>"$runtime/bus.pid"
        bus=$(cat "$runtime/bus.pid")
        DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$runtime/bus.address")
        export DBUS_SESSION_BUS_ADDRESS
    fi
    if [ -n "${QUOP_E2E_GRANT:-}" ]; then
        mkdir -p "$runtime/data/applications"
        printf '[Desktop Entry]\nType=Application\nName=Quop\nExec=%s\nX-KDE-Wayland-Interfaces=org_kde_plasma_window_management\n' \
            "$QUOP_E2E_GRANT" >"$runtime/data/applications/quop-e2e.desktop"
    fi
    local size=${QUOP_E2E_OUTPUT:-1280x1024} backend=(--virtual)
    if [ "$compositor" = kwin-nested ]; then
        start_xvfb "$(physical "${size%x*}")x$(physical "${size#*x}")"
        backend=(--x11-display "$QUOP_E2E_X11_DISPLAY" --output-count "$outputs" --scale "$scale")
    fi
    [ -z "${QUOP_E2E_XWAYLAND:-}" ] || backend+=(--xwayland)
    XDG_RUNTIME_DIR="$runtime" XDG_DATA_HOME="$runtime/data" XDG_CACHE_HOME="$runtime/cache" \
        XDG_CONFIG_HOME="$runtime/config" QT_QPA_PLATFORM=offscreen KWIN_COMPOSE=Q \
        "$runtime/bin/kwin_wayland" "${backend[@]}" --no-lockscreen --no-global-shortcuts --no-kactivities \
        --width "${size%x*}" --height "${size#*x}" --socket wayland-quop >"$runtime/kwin.log" 2>&1 &
    server=$!
    wait_for "display socket" 60 display_socket
    [ "$compositor" != kwin-nested ] || place_output_windows "$(physical "${size%x*}")"
}

# KWin's windowed outputs: --width and --height are logical, the windows that many pixels times the
# scale. The command gets physical too, for the pointer on the X server.
scale=${QUOP_E2E_SCALE:-1}
physical() { awk -v n="$1" -v s="${QUOP_E2E_SCALE:-1}" 'BEGIN { printf "%d", n * s + 0.5 }'; }
export -f physical

# An X server as large as the outputs side by side, for KWin nested on it.
outputs=${QUOP_E2E_OUTPUTS:-1}
start_xvfb() {
    local size=$1
    exec 5<>"$runtime/displayfd"
    Xvfb -displayfd 5 -screen 0 "$((${size%x*} * outputs))x${size#*x}x24" -nolisten tcp \
        >"$runtime/xvfb.log" 2>&1 &
    xvfb=$!
    server=$xvfb log=$runtime/xvfb.log wait_for "display number" 30 test -s "$runtime/displayfd"
    QUOP_E2E_X11_DISPLAY=":$(head -n1 "$runtime/displayfd")"
    exec 5>&-
    export QUOP_E2E_X11_DISPLAY
}

# KWin opens its outputs' windows in their order, all at the X screen's corner: each goes where its
# output is in KWin's layout (side by side).
output_windows() {
    local id
    DISPLAY=$QUOP_E2E_X11_DISPLAY xwininfo -root -children | awk '/"KDE Wayland Compositor/ { print $1 }' |
        while read -r id; do printf '%d %s\n' "$id" "$id"; done | sort -n | cut -d' ' -f2
}
place_output_windows() {
    local width=$1 i=0 window
    wait_for "$outputs output windows on the X server" 60 \
        eval '[ "$(output_windows | wc -l)" -eq "$outputs" ]'
    for window in $(output_windows); do
        DISPLAY=$QUOP_E2E_X11_DISPLAY xdotool windowmove "$window" "$((i * width))" 0
        i=$((i + 1))
    done
}

start_gnome() {
    chmod 0700 "$runtime"
    # The shell asks logind, polkit and the like on the system bus: a stand-in bus of its own,
    # where they are simply absent, lets it start without them.
    cat >"$runtime/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$runtime/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$runtime/system-bus.conf" --fork --print-pid=3 3>"$runtime/system-bus.pid" 2>/dev/null
    system_bus=$(cat "$runtime/system-bus.pid")
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$runtime/system-bus"
    # A session bus of its own: the shell owns org.gnome.Shell and the extensions' names there.
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$runtime/bus.address" 4>"$runtime/bus.pid"
    bus=$(cat "$runtime/bus.pid")
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$runtime/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
    # Its settings in a key file of its own, with the extensions enabled from the start.
    mkdir -p "$runtime/data/gnome-shell/extensions" "$runtime/config/glib-2.0/settings" "$runtime/home"
    local dir enabled=()
    IFS=: read -ra dirs <<<"${QUOP_E2E_GNOME_EXTENSIONS:-}"
    for dir in "${dirs[@]}"; do
        [ -f "$dir/metadata.json" ] || { echo "with-compositor: $dir is no built GNOME Shell extension" >&2; exit 2; }
        cp -r "$dir" "$runtime/data/gnome-shell/extensions/"
        enabled+=("'$(basename "$dir")'")
    done
    cat >"$runtime/config/glib-2.0/settings/keyfile" <<KEYS
[org/gnome/shell]
enabled-extensions=[$(IFS=,; echo "${enabled[*]}")]
disable-user-extensions=false
welcome-dialog-last-shown-version='999'
KEYS
    local size=${QUOP_E2E_OUTPUT:-1280x1024} monitors=() n
    for ((n = 0; n < ${QUOP_E2E_OUTPUTS:-1}; n++)); do monitors+=(--virtual-monitor "$size"); done
    # No XWayland unless asked: it would take an X display number beside the other rigs'.
    local x11=(--no-x11)
    [ -z "${QUOP_E2E_XWAYLAND:-}" ] || x11=()
    env XDG_RUNTIME_DIR="$runtime" XDG_DATA_HOME="$runtime/data" XDG_CONFIG_HOME="$runtime/config" \
        XDG_CACHE_HOME="$runtime/cache" HOME="$runtime/home" GSETTINGS_BACKEND=keyfile \
        gnome-shell --headless --wayland "${x11[@]}" --wayland-display wayland-quop "${monitors[@]}" \
        >"$runtime/gnome.log" 2>&1 &
    server=$!
    wait_for "display socket" 60 display_socket
    wait_for "answer on the session bus" 60 gdbus call --session --dest org.gnome.Shell \
        --object-path /org/gnome/Shell --method org.freedesktop.DBus.Properties.Get org.gnome.Shell ShellVersion
    # XWayland, where asked, on the display number the shell found free.
    if [ -n "${QUOP_E2E_XWAYLAND:-}" ]; then
        x_display() { grep -q "Using public X11 display" "$runtime/gnome.log"; }
        wait_for "X11 display" 30 x_display
        x11_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$runtime/gnome.log" | head -n1)
        # Its clients need the cookie the shell wrote.
        XAUTHORITY=$(compgen -G "$runtime/.mutter-Xwaylandauth.*" | head -n1)
        export XAUTHORITY
    fi
    # The test rig's extension, where it is loaded, says when the desktop shows (no overview).
    rig_ready() { gdbus call --session --dest quop.e2e.Rig --object-path /quop/e2e/Rig --method quop.e2e.Rig1.Ready | grep -q true; }
    if printf '%s\n' "${enabled[@]}" | grep -q "^'quop-e2e-rig@"; then wait_for "desktop (out of the overview)" 60 rig_ready; fi
}

export XDG_RUNTIME_DIR="$runtime"
export QUOP_E2E_COMPOSITOR="$compositor"
# What the compositor says (KWin's log also holds what the cases' KWin scripts print).
log="$runtime/${compositor%-nested}.log"
case "$compositor" in
sway) start_sway ;;
kwin | kwin-nested) start_kwin ;;
gnome) start_gnome ;;
*) echo "with-compositor: unknown compositor $compositor" >&2; exit 2 ;;
esac
WAYLAND_DISPLAY=$(display_socket)
export WAYLAND_DISPLAY
QUOP_E2E_COMPOSITOR_PID=$server
export QUOP_E2E_COMPOSITOR_PID
unset DISPLAY
if [ -n "${x11_display:-}" ]; then export DISPLAY=$x11_display; fi

status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "with-compositor: $compositor said:" >&2
    # Without the lines the cases' scripts print.
    grep -v '^js: quop-e2e ' "$log" | tail -n 50 >&2
fi
exit "$status"
