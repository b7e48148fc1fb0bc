#!/usr/bin/env bash
# The end-to-end cases of the Wayland backend, run inside with-compositor.sh.
# Usage: cases.sh CASE QUOP_PROGRAM TEST_WINDOW_PROGRAM PICTURES
# Where a frog is comes from the file each frog keeps in the session's registry (its rectangle in
# logical pixels); what shows is checked on screenshots (grim, under sway).
# Every wait is for a condition, up to a deadline that QUOP_E2E_TIME_SCALE stretches.
set -euo pipefail

case_name=$1 quop=$2 window_program=$3 pictures=$4
mkdir -p "$pictures"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

scaled() {
    awk -v t="$1" -v s="${QUOP_E2E_TIME_SCALE:-1}" \
        'BEGIN { if (s !~ /^[0-9]+(\.[0-9]*)?$/ || s < 1) s = 1; x = t * s; printf "%d", (x == int(x)) ? x : int(x) + 1 }'
}

fail() {
    echo "FAILED: $case_name: $*" >&2
    for log in "$work"/*.err; do [ -e "$log" ] && { echo "--- $(basename "$log"):" >&2; cat "$log" >&2; }; done
    exit 1
}

# Waits until the command succeeds; fails naming what it waited for.
wait_until() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + $(scaled "$seconds")))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "waited $(scaled "$seconds") s for $what; last seen: $(seen)"
        sleep 0.05
    done
}

registry="$XDG_RUNTIME_DIR/quop-frogs-${WAYLAND_DISPLAY//\//_}"
# The frog's rectangle: left top right bottom.
frog_rect() { cat "$registry/$1" 2>/dev/null || true; }
frog_bottom() { frog_rect "$1" | awk '{ print $4 }'; }
seen() { for pid in "${frogs[@]:-}"; do [ -n "$pid" ] && printf 'frog %s at [%s] ' "$pid" "$(frog_rect "$pid" | tr -d '\n')"; done; }

frogs=()
start_frog() {
    local n=${#frogs[@]}
    "$quop" 2>"$work/quop-$n.err" &
    pids+=($!)
    frogs+=($!)
}

start_window() {
    local app_id=$1 width=$2 height=$3
    "$window_program" "$app_id" "$width" "$height" 2>"$work/$app_id.err" &
    pids+=($!)
    eval "window_$(echo "$app_id" | tr -c 'a-z0-9\n' _)=$!"
}

# Places a window with the compositor's own means.
place_window() {
    local app_id=$1 x=$2 y=$3
    if [ -n "${SWAYSOCK:-}" ]; then
        swaymsg "[app_id=\"^$app_id\$\"] move absolute position $x $y" >/dev/null 2>&1
        return
    fi
    # KWin: a script loaded over the session bus moves it, and says whether it found it.
    cat >"$work/place.js" <<JS
for (const w of workspace.clientList())
    if (w.resourceClass == "$app_id") {
        w.frameGeometry = {x: $x, y: $y, width: w.width, height: w.height};
        print("quop-e2e placed $app_id");
    }
JS
    local before id
    before=$(grep -c "quop-e2e placed" "$XDG_RUNTIME_DIR/kwin.log" 2>/dev/null || true)
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
        string:"$work/place.js" string:quop-e2e-place | awk '/int32/ { print $2 }')
    [ -n "$id" ] || return 1
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null 2>&1 ||
        dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.run >/dev/null 2>&1
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript \
        string:quop-e2e-place >/dev/null 2>&1 || true
    [ "$(grep -c "quop-e2e placed" "$XDG_RUNTIME_DIR/kwin.log" 2>/dev/null || true)" -gt "$before" ]
}

# The feet on the line or a few pixels above or below it, as the art's ground row and the landing
# band have it.
# Whether the command succeeds within the seconds; false (no failure) when it does not.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + $(scaled "$seconds")))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# On the ground and not moving: the same rectangle twice, a tick and more apart.
stands_still() {
    local first
    first=$(frog_rect "$1")
    stands_at "$1" "$2" || return 1
    sleep 0.12
    [ "$(frog_rect "$1")" = "$first" ]
}

# Carried by the shelf's move: shifted by it (give or take a hop's start) and still on it.
rode_by() {
    local left
    left=$(frog_rect "$1" | awk '{ print $1 }')
    [ -n "$left" ] && [ $((left - $2 - $3)) -ge -20 ] && [ $((left - $2 - $3)) -le 20 ] && stands_at "$1" "$4"
}

stands_at() { local b; b=$(frog_bottom "$1"); [ -n "$b" ] && [ "$b" -ge $(($2 - 6)) ] && [ "$b" -le $(($2 + 10)) ]; }
below() { local b; b=$(frog_bottom "$1"); [ -n "$b" ] && [ "$b" -gt "$2" ]; }

screenshot() {
    command -v grim >/dev/null && [ -n "${SWAYSOCK:-}" ] && grim "$pictures/$1" || true
}

output=${QUOP_E2E_OUTPUT:-1280x1024}
output_bottom=${output#*x}

case "$case_name" in
stands-on-rides-and-falls)
    # A shelf across the whole output, low enough that the frog's first hop up from below the
    # screen carries it over the shelf's top: it comes down on the shelf.
    shelf_top=$((output_bottom - 60))
    start_window quop-e2e-shelf 1280 60
    wait_until "the shelf to be placed" 10 place_window quop-e2e-shelf 0 "$shelf_top"
    start_frog
    frog=${frogs[0]}
    wait_until "the frog to stand on the shelf's top edge ($shelf_top)" 20 stands_at "$frog" "$shelf_top"
    screenshot frog-on-a-native-window-sway.png
    # The shelf moves aside: a frog standing on it rides along. It hops about meanwhile and may be
    # in the air when the shelf moves: a few tries, each from a frog seen standing still.
    rode=""
    shelf_left=0
    for attempt in 1 2 3 4 5; do
        wait_until "the frog to stand still on the shelf" 20 stands_still "$frog" "$shelf_top"
        before=$(frog_rect "$frog" | awk '{ print $1 }')
        step=$((attempt % 2 ? 100 : -100))
        shelf_left=$((shelf_left + step))
        wait_until "the shelf to move to $shelf_left" 10 place_window quop-e2e-shelf "$shelf_left" "$shelf_top"
        if wait_for 3 rode_by "$frog" "$before" "$step" "$shelf_top"; then
            rode=yes
            break
        fi
    done
    [ -n "$rode" ] || fail "the frog never rode the shelf in 5 tries; last seen: $(seen)"
    # The shelf closes: the frog falls to the screen bottom.
    kill "$window_quop_e2e_shelf"
    wait_until "the frog to fall below the closed shelf's top ($shelf_top)" 10 below "$frog" "$((shelf_top + 40))"
    ;;
*)
    fail "no such case"
    ;;
esac
echo "passed: $case_name"
