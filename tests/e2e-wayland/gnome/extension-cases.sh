#!/usr/bin/env bash
# The GNOME Shell extension's own cases, run inside with-compositor.sh gnome with it and the rig's
# extension enabled: what a frog gets over the session bus, and what the shell makes of a frog.
# Usage: extension-cases.sh CASE TEST_WINDOW_PROGRAM PICTURES UUID BUS_NAME OBJECT_PATH INTERFACE
# Every wait is for a condition, up to a deadline that QUOP_E2E_TIME_SCALE stretches.
set -euo pipefail

case_name=$1 window_program=$2 pictures=$3 uuid=$4 bus_name=$5 object_path=$6 interface=$7
here=$(cd "$(dirname "$0")" && pwd)
source "$here/rig.sh"
mkdir -p "$pictures"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

. "$here/../../e2e-time.sh"

fail() {
    echo "FAILED: $case_name: $*" >&2
    echo "--- the extension lists:" >&2
    windows >&2 || true
    for log in "$work"/*.out; do [ -e "$log" ] && { echo "--- $(basename "$log"):" >&2; cat "$log" >&2; }; done
    exit 1
}

# Waits until the command succeeds; fails naming what it waited for.
wait_until() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + $(scaled "$seconds")))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "waited $(scaled "$seconds") s for $what"
        sleep 0.05
    done
}

shell() { # shell METHOD [ARGS...]: the extension's answer as gdbus prints it
    local method=$1
    shift
    gdbus call --session --dest "$bus_name" --object-path "$object_path" --method "$interface.$method" "$@"
}

# GetWindows, a line each, bottom to top: id x y width height class pid.
windows() {
    shell GetWindows | tr -d '\n' | sed 's/^(\[//; s/\],)$//; s/), (/\n/g' |
        sed 's/^(//; s/)$//; s/uint64 //; s/uint32 //; s/, /,/g' | awk -F, '{ gsub("\047", "", $6); print $1, $2, $3, $4, $5, $6, $7 }'
}
# Whether GetWindows lists the window with exactly these x y width height class pid.
listed() { windows | cut -d' ' -f2- | grep -qx "$*"; }
not_listed_class() { ! windows | cut -d' ' -f6 | grep -qx "$1"; }
listed_class() { windows | cut -d' ' -f6 | grep -qx "$1"; }
# Whether, of two windows named CLASS:PID, the first is listed last (on top).
on_top() { [ "$(windows | awk '{ print $6 ":" $7 }' | grep -x "$1\|$2" | tail -n1)" = "$1" ]; }

start_window() { # start_window APP_ID WIDTH HEIGHT X Y
    "$window_program" "$1" "$2" "$3" >"$work/$1.out" 2>&1 &
    pids+=($!)
    eval "pid_${1//-/_}=$!"
    wait_until "the window $1 to show" 10 rig_rect "$1"
    wait_until "the window $1 to move to $4,$5" 10 rig_place "$1" "$4" "$5"
}

# The stand-in frog: a TQuop window and a caller of PlaceFrog in one process.
start_frog() {
    mkfifo "$work/frog.in"
    gjs "$here/frog-stand-in.js" "$bus_name" "$object_path" "$interface" <"$work/frog.in" >"$work/frog.out" 2>&1 &
    frog=$!
    pids+=($frog)
    exec 3>"$work/frog.in"
    wait_until "the stand-in frog to show its window" 10 grep -q shown "$work/frog.out"
}
# place X Y above|ordinary, as the stand-in frog; answers what PlaceFrog said.
frog_place() {
    local before
    before=$(wc -l <"$work/frog.out")
    echo "place $*" >&3
    wait_until "the stand-in frog's PlaceFrog $* to be answered" 10 lines_more "$work/frog.out" "$before"
    tail -n1 "$work/frog.out"
}
lines_more() { [ "$(wc -l <"$1")" -gt "$2" ]; }
frog_at() { [ "$(rig_rect Quop)" = "$1 $2 60 40" ]; }
name_owned() { gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$bus_name" | grep -q true; }
name_released() { ! name_owned; }
above() { rig Above "$1" | grep -q true; }
ordinary() { rig Above "$1" | grep -q false; }
everywhere() { rig OnAllWorkspaces "$1" | grep -q true; }
on_one_workspace() { rig OnAllWorkspaces "$1" | grep -q false; }
# Alt-Tab's windows and the dash's running applications, by title, one a line.
switcher_windows() { rig Switcher | sed -n "s/^(\[\([^]]*\)\], .*/\1/p" | tr -d "'" | tr ',' '\n' | sed 's/^ //'; }
running_apps() { rig Switcher | sed -n "s/^(\[[^]]*\], \[\([^]]*\)\])$/\1/p" | tr -d "'" | tr ',' '\n' | sed 's/^ //'; }
frog_hidden_from_lists() {
    switcher_windows | grep -qx quop-e2e-a && ! switcher_windows | grep -qx Quop &&
        running_apps | grep -qx quop-e2e-a && ! running_apps | grep -qx Quop
}
frog_in_lists() { switcher_windows | grep -qx Quop && running_apps | grep -qx Quop; }

case "$case_name" in
lists-windows)
    version=$(gdbus call --session --dest "$bus_name" --object-path "$object_path" \
        --method org.freedesktop.DBus.Properties.Get "$interface" Version)
    [ "$version" = "(<uint32 1>,)" ] || fail "Version is $version, not 1"
    start_window quop-e2e-a 300 200 100 100
    start_window quop-e2e-b 200 100 500 300
    wait_until "GetWindows to list quop-e2e-a at 100,100 300x200" 10 listed 100 100 300 200 quop-e2e-a "$pid_quop_e2e_a"
    wait_until "GetWindows to list quop-e2e-b at 500,300 200x100" 10 listed 500 300 200 100 quop-e2e-b "$pid_quop_e2e_b"
    # Bottom to top: the window given the keyboard comes up.
    rig_activate quop-e2e-a
    wait_until "quop-e2e-a to be listed above quop-e2e-b once activated" 10 on_top "quop-e2e-a:$pid_quop_e2e_a" "quop-e2e-b:$pid_quop_e2e_b"
    rig_activate quop-e2e-b
    wait_until "quop-e2e-b to be listed above quop-e2e-a once activated" 10 on_top "quop-e2e-b:$pid_quop_e2e_b" "quop-e2e-a:$pid_quop_e2e_a"
    # Every id once.
    [ "$(windows | cut -d' ' -f1 | sort -u | wc -l)" -eq "$(windows | wc -l)" ] || fail "an id is listed twice"
    # A minimized window leaves the list, and so does a closed one.
    rig_minimize quop-e2e-a
    wait_until "quop-e2e-a to leave the list once minimized" 10 not_listed_class quop-e2e-a
    rig_close quop-e2e-b
    wait_until "quop-e2e-b to leave the list once closed" 10 not_listed_class quop-e2e-b
    [ "$(shell DoubleClickTime)" = "(400,)" ] || fail "DoubleClickTime says $(shell DoubleClickTime), not the desktop's 400"
    ;;
tells-of-changes)
    start_window quop-e2e-a 300 200 100 100
    wait_until "GetWindows to list quop-e2e-a" 10 listed 100 100 300 200 quop-e2e-a "$pid_quop_e2e_a"
    # The bus's own record of the moves asked and the signals sent, with their times.
    dbus-monitor --session "type='signal',interface='$interface',member='WindowsChanged'" \
        "type='method_call',interface='quop.e2e.Rig1',member='MoveWindow'" >"$work/monitor.log" 2>&1 &
    pids+=($!)
    signals() { grep -c "member=WindowsChanged" "$work/monitor.log" || true; }
    signals_more() { [ "$(signals)" -gt "$1" ]; }
    wait_until "dbus-monitor to start" 10 grep -q "member=NameAcquired\|NameLost\|signal" "$work/monitor.log"
    for step in $(seq 1 20); do
        before=$(signals)
        rig_place quop-e2e-a $((100 + step * 10)) 100
        wait_until "WindowsChanged after move $step" 10 signals_more "$before"
        wait_until "GetWindows to show move $step" 10 listed $((100 + step * 10)) 100 300 200 quop-e2e-a "$pid_quop_e2e_a"
    done
    # From each move asked to the first WindowsChanged after it, as the bus saw them.
    awk '{ match($0, /time=[0-9.]+/); t = substr($0, RSTART + 5, RLENGTH - 5) }
        /member=MoveWindow/ { asked = t }
        /member=WindowsChanged/ && asked { printf "%.2f\n", (t - asked) * 1000; asked = 0 }' \
        "$work/monitor.log" | sort -n >"$work/latency"
    [ "$(wc -l <"$work/latency")" -eq 20 ] || fail "$(wc -l <"$work/latency") moves of 20 were followed by WindowsChanged"
    echo "WindowsChanged after a move: median $(sed -n 10p "$work/latency") ms, slowest $(tail -n1 "$work/latency") ms"
    # Coalesced: one move is one signal, however many things changed with it.
    moves=$(grep -c "member=MoveWindow" "$work/monitor.log")
    [ "$(signals)" -le $((moves + 1)) ] || fail "$(signals) WindowsChanged for $moves moves"
    # Another workspace: told, and only its windows listed, with the frog, which is on every one.
    start_frog
    wait_until "GetWindows to list the stand-in frog" 10 listed_class TQuop
    before=$(signals)
    rig SwitchWorkspace 1 >/dev/null
    wait_until "WindowsChanged once another workspace shows" 10 signals_more "$before"
    wait_until "quop-e2e-a, on the first workspace, to leave the list" 10 not_listed_class quop-e2e-a
    listed_class TQuop || fail "the frog is not listed on the second workspace"
    rig SwitchWorkspace 0 >/dev/null
    wait_until "quop-e2e-a to be listed again on its workspace" 10 listed 300 100 300 200 quop-e2e-a "$pid_quop_e2e_a"
    # A window that comes and one that goes are told too.
    before=$(signals)
    start_window quop-e2e-b 200 100 500 300
    wait_until "WindowsChanged once a window came" 10 signals_more "$before"
    before=$(signals)
    rig_close quop-e2e-b
    wait_until "WindowsChanged once a window went" 10 signals_more "$before"
    ;;
places-only-the-callers-frog)
    start_window quop-e2e-a 300 200 100 100
    # A window of the frogs' class from another process, which no frog may move.
    start_window TQuop 50 50 900 100
    rig_activate quop-e2e-a
    wait_until "quop-e2e-a to have the keyboard" 10 eval '[ "$(rig_focused)" = quop-e2e-a ]'
    start_frog
    # A frog that comes takes no keyboard (mutter gives it to a new window).
    for check in 1 2 3 4 5; do
        [ "$(rig_focused)" = quop-e2e-a ] || fail "the frog's window took the keyboard as it came (it went to '$(rig_focused)')"
        sleep 0.1
    done
    wait_until "GetWindows to list the stand-in frog, class TQuop with its pid" 10 \
        eval "windows | cut -d' ' -f4- | grep -qx '60 40 TQuop $frog'"
    [ "$(frog_place 200 300 above)" = placed ] || fail "PlaceFrog refused the frog's own window: $(tail -n1 "$work/frog.out")"
    wait_until "the frog's window to be at 200,300" 10 frog_at 200 300
    [ "$(rig_rect TQuop)" = "900 100 50 50" ] || fail "the other TQuop window moved too: $(rig_rect TQuop)"
    # A caller with no frog window of its own is refused and moves nothing.
    if error=$(shell PlaceFrog 10 10 true 2>&1); then fail "PlaceFrog from a caller without a frog window was answered: $error"; fi
    [[ $error == *"$interface.Error.NoFrogWindow"* ]] || fail "PlaceFrog without a frog window failed otherwise: $error"
    frog_at 200 300 && [ "$(rig_rect TQuop)" = "900 100 50 50" ] && [ "$(rig_rect quop-e2e-a)" = "100 100 300 200" ] ||
        fail "a refused PlaceFrog moved a window"
    # Partly off the screen.
    [ "$(frog_place -20 1000 above)" = placed ] || fail "PlaceFrog refused a place partly off the screen"
    wait_until "the frog's window at -20,1000, partly off the screen" 10 frog_at -20 1000
    # Above the windows the user works in, without taking the keyboard from them.
    [ "$(frog_place 150 150 above)" = placed ] || fail "PlaceFrog refused 150,150"
    rig_activate quop-e2e-a
    wait_until "quop-e2e-a to have the keyboard" 10 eval '[ "$(rig_focused)" = quop-e2e-a ]'
    wait_until "the frog to stay above the activated quop-e2e-a" 10 on_top "TQuop:$frog" "quop-e2e-a:$pid_quop_e2e_a"
    above Quop || fail "the frog is not kept above"
    rig_screenshot "$pictures/gnome-extension-frog-above.png"
    before=$(grep -c pressed "$work/frog.out" || true)
    rig_pointer move 180 170 pause 50 press pause 50 release
    wait_until "the click to reach the frog" 10 eval '[ "$(grep -c pressed "$work/frog.out")" -gt '"$before"' ]'
    for check in 1 2 3 4 5; do
        [ "$(rig_focused)" = quop-e2e-a ] || fail "a click on the frog took the keyboard (it went to '$(rig_focused)')"
        sleep 0.1
    done
    # Not in Alt-Tab nor among the dash's running applications.
    wait_until "Alt-Tab and the dash to leave the frog out" 10 frog_hidden_from_lists
    # An ordinary window when it asks.
    [ "$(frog_place 150 150 ordinary)" = placed ] || fail "PlaceFrog refused an ordinary place"
    wait_until "the frog to be an ordinary window" 10 ordinary Quop
    rig_activate quop-e2e-a
    wait_until "the activated quop-e2e-a to come above the ordinary frog" 10 on_top "quop-e2e-a:$pid_quop_e2e_a" "TQuop:$frog"
    ;;
disables-cleanly)
    start_window quop-e2e-a 300 200 100 100
    start_frog
    wait_until "the frog to be kept above" 10 above Quop
    wait_until "the frog to be on every workspace" 10 everywhere Quop
    wait_until "Alt-Tab and the dash to leave the frog out" 10 frog_hidden_from_lists
    shell_extension disable "$uuid" || fail "the shell did not disable $uuid"
    wait_until "the bus name to be released once disabled" 10 name_released
    wait_until "the frog to be an ordinary window once disabled" 10 ordinary Quop
    wait_until "the frog to be on one workspace once disabled" 10 on_one_workspace Quop
    wait_until "Alt-Tab and the dash to list the frog once disabled" 10 frog_in_lists
    ! gdbus introspect --session --dest org.gnome.Shell --object-path "$object_path" 2>/dev/null | grep -q "$interface" ||
        fail "the interface is still exported once disabled"
    shell_extension enable "$uuid" || fail "the shell did not enable $uuid"
    wait_until "the bus name to be owned again once enabled" 10 name_owned
    wait_until "the frog to be kept above again" 10 above Quop
    wait_until "Alt-Tab and the dash to leave the frog out again" 10 frog_hidden_from_lists
    [ "$(frog_place 200 300 above)" = placed ] || fail "PlaceFrog refused after enabling again"
    ;;
second-monitor)
    # Run with QUOP_E2E_OUTPUTS=2: two monitors side by side, one layout in logical pixels.
    [ "$(rig Monitors)" = "([(0, 0, 1280, 1024), (1280, 0, 1280, 1024)],)" ] ||
        fail "the shell's monitors are $(rig Monitors), not two side by side"
    start_window quop-e2e-a 300 200 1500 500
    wait_until "GetWindows to list quop-e2e-a on the second monitor at 1500,500" 10 \
        listed 1500 500 300 200 quop-e2e-a "$pid_quop_e2e_a"
    start_frog
    [ "$(frog_place 2300 900 above)" = placed ] || fail "PlaceFrog refused a place on the second monitor"
    wait_until "the frog's window at 2300,900 on the second monitor" 10 frog_at 2300 900
    # Across the seam between the monitors.
    [ "$(frog_place 1250 700 above)" = placed ] || fail "PlaceFrog refused a place across the monitors' seam"
    wait_until "the frog's window at 1250,700 across the seam" 10 frog_at 1250 700
    rig_screenshot "$pictures/gnome-extension-two-monitors.png"
    ;;
*)
    fail "no such case"
    ;;
esac
echo "passed: $case_name"
