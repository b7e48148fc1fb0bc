#!/usr/bin/env bash
# The end-to-end cases of the Wayland backend, run inside with-compositor.sh.
# Usage: cases.sh CASE QUOP_PROGRAM TEST_WINDOW_PROGRAM PICTURES [POINTER_PROGRAM]
# Where a frog is: under KWin where the compositor shows its surface (a KWin script reports it), so
# a frog that believes itself elsewhere fails; under sway (whose tree leaves layer surfaces out) and
# GNOME the file each frog keeps in the session's registry (its rectangle in logical pixels). What
# shows is looked at on screenshots (grim under sway, the X screen under KWin nested on Xvfb, the
# shell's own under GNOME). The pointer: a virtual one under sway, the X server's under KWin nested
# on Xvfb (xdotool), the rig extension's under GNOME.
# Every wait is for a condition, up to a deadline that QUOP_E2E_TIME_SCALE stretches.
set -euo pipefail

case_name=$1 quop=$2 window_program=$3 pictures=$4 pointer_program=${5:-}
mkdir -p "$pictures"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/../e2e-time.sh"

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

# GNOME lets no client move windows or the pointer: the rig's extension does (gnome/rig.sh).
[ "${QUOP_E2E_COMPOSITOR:-}" != gnome ] || source "$(dirname "$0")/gnome/rig.sh"
kwin_log=""
case "${QUOP_E2E_COMPOSITOR:-}" in kwin | kwin-nested) kwin_log="$XDG_RUNTIME_DIR/kwin.log" ;; esac

# Runs a KWin script (its text on stdin), loaded over the session bus, and prints what it says
# (its lines marked quop-e2e, without the mark). With "keep" it stays loaded (what it connected
# keeps reporting into KWin's log).
kwin_script() {
    local name=$1 keep=${2:-} before id
    cat >"$work/$name.js"
    before=$(wc -l <"$kwin_log")
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
        string:"$work/$name.js" string:"quop-e2e-$name" 2>/dev/null | awk '/int32/ { print $2 }')
    [ -n "$id" ] || return 1
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null 2>&1 ||
        dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.run >/dev/null 2>&1
    [ -n "$keep" ] || dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript string:"quop-e2e-$name" >/dev/null 2>&1 || true
    tail -n +"$((before + 1))" "$kwin_log" | sed -n 's/^js: quop-e2e //p'
}

registry="$XDG_RUNTIME_DIR/quop-frogs-${WAYLAND_DISPLAY//\//_}"
# The outputs' scale (KWin nested on Xvfb only).
scale=${QUOP_E2E_SCALE:-1}
# Where the frog believes it is: its registry file (left top right bottom).
frog_believes() { cat "$registry/$1" 2>/dev/null || true; }
# Where the frog is: left top right bottom, shown by the compositor where it says.
frog_rect() {
    if [ -n "$kwin_log" ]; then
        { grep -F "js: quop-e2e shown $1 " "$kwin_log" | tail -n1 | cut -d' ' -f5-; } || true
    else
        frog_believes "$1"
    fi
}
# At a fractional scale each edge may be a pixel out: the surface holds the whole logical pixels the
# art at that scale touches, which may reach past the frame's box by a fraction.
shown_as_believed() {
    local shown
    shown=$(frog_rect "$1")
    [ -n "$shown" ] && awk -v a="$shown" -v b="$(frog_believes "$1")" -v slack="$([ "$scale" = 1 ] && echo 0 || echo 1)" \
        'BEGIN { if (split(a, p, " ") != 4 || split(b, q, " ") != 4) exit 1
                 for (i = 1; i <= 4; i++) if (p[i] - q[i] > slack || q[i] - p[i] > slack) exit 1 }'
}
frog_bottom() { frog_rect "$1" | awk '{ print $4 }'; }
seen() {
    local pid
    for pid in "${frogs[@]:-}"; do
        [ -n "$pid" ] && printf 'frog %s at [%s] (believes [%s]) ' "$pid" "$(frog_rect "$pid" | tr -d '\n')" \
            "$(frog_believes "$pid" | tr -d '\n')"
    done
}

# Under KWin: every frog surface's place, reported now and whenever it changes ("shown PID left
# top right bottom"; KWin lists layer surfaces among its windows).
watch_frogs() {
    kwin_script watch-frogs keep >/dev/null <<'JS'
function report(w) {
    const g = w.frameGeometry;
    print("quop-e2e shown " + w.pid + " " + g.x + " " + g.y + " " + (g.x + g.width) + " " + (g.y + g.height));
}
function watch(w) {
    if (w.resourceClass != "quop") return;
    report(w);
    w.frameGeometryChanged.connect(function () { report(w); });
}
(workspace.windowList ? workspace.windowList() : workspace.clientList()).forEach(watch);
(workspace.windowAdded || workspace.clientAdded).connect(watch);
JS
}
[ -z "$kwin_log" ] || wait_until "KWin to run a script that reports the frogs' places" 30 watch_frogs

frogs=()
start_frog() {
    local n=${#frogs[@]}
    "$quop" 2>"$work/quop-$n.err" &
    pids+=($!)
    frogs+=($!)
}

start_window() {
    local app_id=$1 width=$2 height=$3
    "$window_program" "$app_id" "$width" "$height" >"$work/$app_id.out" 2>"$work/$app_id.err" &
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
    if [ "${QUOP_E2E_COMPOSITOR:-}" = gnome ]; then
        rig_place "$app_id" "$x" "$y"
        return
    fi
    # KWin: a script moves it, and says whether it found it.
    kwin_script place <<JS | grep -q "^placed $app_id\$"
for (const w of workspace.clientList())
    if (w.resourceClass == "$app_id") {
        w.frameGeometry = {x: $x, y: $y, width: w.width, height: w.height};
        print("quop-e2e placed $app_id");
    }
JS
}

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

# On the ground and not going anywhere: in about the same place twice, a tick and more apart (its
# poses change while it sits).
stands_still() {
    local first
    first=$(frog_rect "$1")
    stands_at "$1" "$2" || return 1
    sleep 0.12
    stands_at "$1" "$2" || return 1
    frog_rect "$1" | awk -v first="$first" '{ split(first, f, " "); d = $1 - f[1]; exit !(d >= -4 && d <= 4) }'
}

# Carried by the shelf's move: shifted by it (give or take a hop's start) and still on it.
rode_by() {
    local left
    left=$(frog_rect "$1" | awk '{ print $1 }')
    [ -n "$left" ] && [ $((left - $2 - $3)) -ge -20 ] && [ $((left - $2 - $3)) -le 20 ] && stands_at "$1" "$4"
}

# Where the frog's box has its middle, within a distance.
frog_near() {
    local x y
    read -r x y <<<"$(frog_middle "$1")"
    [ -n "$x" ] && [ $((x - $2)) -ge -"$4" ] && [ $((x - $2)) -le "$4" ] && [ $((y - $3)) -ge -"$4" ] &&
        [ $((y - $3)) -le "$4" ]
}
holds() {
    frog_rect "$1" | awk -v x="$2" -v y="$3" '{ exit !(x >= $1 && x < $3 && y >= $2 && y < $4) }'
}
holds_deep() {
    frog_rect "$1" | awk -v x="$2" -v y="$3" '{ exit !(x >= $1 + 14 && x < $3 - 14 && y >= $2 + 14 && y < $4 - 14) }'
}
lines_more() { [ "$(wc -l <"$1")" -gt "$2" ]; }
both_at() { stands_at "$1" "$3" && stands_at "$2" "$3"; }
# The frog's feet on the other frog's head (the top of the other's box), over it, and still so a
# tick and more later: a frog falling past the other's head is not on it.
on_head() {
    local top
    top=$(frog_rect "$2" | awk '{ print $2 }')
    [ -n "$top" ] && stands_at "$1" "$top" &&
        awk -v a="$(frog_rect "$1")" -v b="$(frog_rect "$2")" \
            'BEGIN { split(a, p, " "); split(b, q, " "); exit !(p[1] < q[3] && p[3] > q[1]) }'
}
stands_on_frog() {
    on_head "$1" "$2" || return 1
    sleep 0.12
    on_head "$1" "$2"
}

# The feet on the line or a few pixels above or below it, as the art's ground row and the landing
# band have it.
stands_at() { local b; b=$(frog_bottom "$1"); [ -n "$b" ] && [ "$b" -ge $(($2 - 6)) ] && [ "$b" -le $(($2 + 10)) ]; }
below() { local b; b=$(frog_bottom "$1"); [ -n "$b" ] && [ "$b" -gt "$2" ]; }

# One gesture of the pointer, in the layout's logical pixels: the words of the virtual pointer
# (sway), the rig extension's (GNOME), or the same as xdotool's on the X server KWin is nested on
# (its pixels the logical ones times QUOP_E2E_SCALE: with-compositor.sh's physical).
gesture() {
    if [ "${QUOP_E2E_COMPOSITOR:-}" = gnome ]; then
        rig_pointer "$@"
        return
    fi
    if [ -z "${QUOP_E2E_X11_DISPLAY:-}" ]; then
        "$pointer_program" "$layout_width" "$output_bottom" "$@"
        return
    fi
    local words=()
    while [ $# -gt 0 ]; do
        case "$1" in
        move) words+=(mousemove "$(physical "$2")" "$(physical "$3")") && shift 2 ;;
        press) words+=(mousedown 1) ;;
        release) words+=(mouseup 1) ;;
        rpress) words+=(mousedown 3) ;;
        rrelease) words+=(mouseup 3) ;;
        pause) words+=(sleep "$(awk -v ms="$2" 'BEGIN { printf "%.3f", ms / 1000 }')") && shift ;;
        *) fail "no such gesture word: $1" ;;
        esac
        shift
    done
    DISPLAY=$QUOP_E2E_X11_DISPLAY xdotool "${words[@]}"
}

# Where the frog shows a solid pixel: the middle of its box (its body), and a corner of its box that
# is transparent (the art is round).
frog_middle() { frog_rect "$1" | awk '{ printf "%d %d", ($1 + $3) / 2, ($2 + $4) / 2 + 8 }'; }
frog_corner() { frog_rect "$1" | awk '{ printf "%d %d", $1 + 1, $2 + 1 }'; }

# Not going anywhere: in about the same place twice, a tick and more apart (wherever it stands).
keeps_still() {
    local first
    first=$(frog_rect "$1")
    [ -n "$first" ] || return 1
    sleep 0.12
    frog_rect "$1" | awk -v first="$first" '{ split(first, f, " "); dx = $1 - f[1]; dy = $4 - f[4];
        exit !(dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4) }'
}

# The frog, seen still, carried by a left drag to a point and let go there.
carry_to() {
    local frog=$1 to_x=$3 to_y=$4 x y
    wait_until "the frog to keep still before it is carried" 20 keeps_still "$frog"
    read -r x y <<<"$(frog_middle "$frog")"
    gesture move "$x" "$y" pause 150 move "$((x + 1))" "$y" pause 100 press pause 100 \
        move "$(((x + to_x) / 2))" "$(((y + to_y) / 2))" pause 100 move "$to_x" "$to_y" pause 200 \
        move "$((to_x + 1))" "$to_y" pause 200 release
}

# Whether, watched for the seconds, the process's main thread once went the given time without
# waking (its count of voluntary sleeps unchanged between two looks that far apart).
slept_for() {
    local pid=$1 gap=$2 seconds=$3 now count last_count="" last_time="" until
    until=$(awk -v t="${EPOCHREALTIME/,/.}" -v s="$seconds" 'BEGIN { printf "%.6f", t + s }')
    while awk -v t="${EPOCHREALTIME/,/.}" -v u="$until" 'BEGIN { exit !(t < u) }'; do
        count=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
        now=${EPOCHREALTIME/,/.}
        if [ "$count" != "$last_count" ]; then
            last_count=$count last_time=$now
        elif awk -v a="$last_time" -v b="$now" -v g="$gap" 'BEGIN { exit !(b - a >= g) }'; then
            return 0
        fi
        sleep 0.02
    done
    return 1
}

# What shows at the frog's body, looked at on the screen (sway): "window" where it is the test
# window's colour, "other" where something else shows; "moved" when the frog did not keep still.
colour_at_frog() {
    local x y pixel
    wait_until "the frog to keep still for a look" 20 keeps_still "$1"
    read -r x y <<<"$(frog_middle "$1")"
    pixel=$(grim -t ppm -g "$x,$y 1x1" - | tail -c 3 | od -An -tx1 | tr -d ' \n')
    holds_deep "$1" "$x" "$y" || { echo moved; return; }
    [ "$pixel" = 3060a0 ] && echo window || echo other
}

# The frog's settings dialog in sway's tree: a native window of its process, named as the program.
dialog_json() {
    swaymsg -t get_tree | jq -c --argjson pid "$1" \
        'first(.. | objects | select(.pid? == $pid and .app_id? == "quop" and .visible == true))'
}
dialog_shown() { [ -n "$(dialog_json "$1")" ]; }
dialog_rect() { dialog_json "$1" | jq -r '.rect | "\(.x) \(.y) \(.width) \(.height)"'; }
pixel_at() { grim -t ppm -g "$1,$2 1x1" - | tail -c 3 | od -An -tx1 | tr -d ' \n'; }
# The dialog moved so a blank spot of it lies under the frog's body, and what shows there:
# "dialog" (the dialog's background), "other" (the frog) or "moved" (the frog did not keep still).
look_under_dialog() {
    local x y left top width height background
    wait_until "the frog to keep still for a look" 20 keeps_still "$1"
    read -r x y <<<"$(frog_middle "$1")"
    read -r left top width height <<<"$(dialog_rect "$1")"
    # Client point (200, 150) of the design is blank, and so is (200, 100) beside it.
    left=$((x - 200)) top=$((y - 150 - (height - 228)))
    swaymsg "[pid=$1 app_id=quop] move absolute position $left $top" >/dev/null
    dialog_at() { [ "$(dialog_rect "$frog" | awk '{ print $1, $2 }')" = "$left $top" ]; }
    wait_until "the dialog to move under the frog" 10 dialog_at
    sleep 0.1
    background=$(pixel_at "$x" $((y - 50)))
    pixel=$(pixel_at "$x" "$y")
    holds_deep "$1" "$x" "$y" || { echo moved; return; }
    [ "$pixel" = "$background" ] && echo dialog || echo other
}

# A picture of the whole layout, named for what it shows and the compositor (and the scale, where
# not 1).
screenshot() {
    if [ -n "${SWAYSOCK:-}" ]; then
        grim "$pictures/$1-sway.png" || true
    elif [ "${QUOP_E2E_COMPOSITOR:-}" = gnome ]; then
        rig_screenshot "$pictures/$1-gnome.png" || true
    elif [ -n "${QUOP_E2E_X11_DISPLAY:-}" ]; then
        DISPLAY=$QUOP_E2E_X11_DISPLAY import -window root "$pictures/$1-kwin$([ "$scale" = 1 ] || echo "-at-$scale").png" || true
    fi
}

output=${QUOP_E2E_OUTPUT:-1280x1024}
output_bottom=${output#*x}
layout_width=${output%x*}
# A frog resting on the screen bottom ends a few pixels above it, as the landing band has it.
output_bottom_ground=$((output_bottom - 3))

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
    [ -z "$kwin_log" ] || wait_until "the frog to be shown where it believes it is" 10 shown_as_believed "$frog"
    screenshot frog-on-a-native-window
    # The shelf moves aside: a frog standing on it rides along. It hops about meanwhile and may be
    # in the air when the shelf moves: a few tries, each from a frog seen standing still. Each move
    # keeps the shelf under a frog that did not ride (it lands where it was), and keeps a frog that
    # rides clear of the output's edges (where it would be held back and leave the shelf); a frog
    # too near an edge for any such move is given time to hop elsewhere first.
    rode=""
    shelf_left=0
    width=${output%x*}
    shelf_step() {
        local middle=$1 step
        for step in $((middle < width / 2 ? 100 : -100)) $((middle < width / 2 ? -100 : 100)) \
            $((middle < width / 2 ? 60 : -60)) $((middle < width / 2 ? -60 : 60)); do
            if [ $((middle + step)) -ge 60 ] && [ $((middle + step)) -le $((width - 60)) ] &&
                [ "$middle" -ge $((shelf_left + step + 20)) ] &&
                [ "$middle" -le $((shelf_left + step + width - 20)) ]; then
                echo "$step"
                return
            fi
        done
    }
    moved_from() { [ "$(frog_rect "$frog" | awk '{ print $1 }')" != "$1" ]; }
    for attempt in 1 2 3 4 5 6 7 8; do
        wait_until "the frog to stand still on the shelf" 20 stands_still "$frog" "$shelf_top"
        before=$(frog_rect "$frog" | awk '{ print $1 }')
        read -r middle _ <<<"$(frog_middle "$frog")"
        step=$(shelf_step "$middle")
        if [ -z "$step" ]; then
            wait_for 10 moved_from "$before" || true
            continue
        fi
        shelf_left=$((shelf_left + step))
        wait_until "the shelf to move to $shelf_left" 10 place_window quop-e2e-shelf "$shelf_left" "$shelf_top"
        if wait_for 3 rode_by "$frog" "$before" "$step" "$shelf_top"; then
            rode=yes
            break
        fi
    done
    [ -n "$rode" ] || fail "the frog never rode the shelf in 8 tries; last seen: $(seen)"
    # The shelf closes: the frog falls to the screen bottom.
    kill "$window_quop_e2e_shelf"
    wait_until "the frog to fall below the closed shelf's top ($shelf_top)" 10 below "$frog" "$((shelf_top + 40))"
    ;;
drag-and-release)
    start_frog
    frog=${frogs[0]}
    wait_until "the frog to rest on the screen bottom" 20 stands_at "$frog" "$output_bottom_ground"
    # Carried up and across by a left drag, it is let go there and falls back to the bottom, near
    # where it was let go (its own hops may carry it a little further).
    for attempt in 1 2 3 4 5; do
        read -r left _ <<<"$(frog_rect "$frog")"
        to_x=$((left < 640 ? left + 300 : left - 300))
        carry_to "$frog" "$output_bottom_ground" "$to_x" 500
        if wait_for 3 frog_near "$frog" "$to_x" 500 40; then carried=yes; break; fi
    done
    [ -n "${carried:-}" ] || fail "the frog was never carried to ($to_x, 500) in 5 tries"
    wait_until "the frog to fall back to the screen bottom" 10 stands_at "$frog" "$output_bottom_ground"
    read -r left _ <<<"$(frog_rect "$frog")"
    [ $((left + 30 - to_x)) -ge -150 ] && [ $((left + 30 - to_x)) -le 150 ] ||
        fail "the frog fell far from where it was let go ($to_x): $(seen)"
    ;;
click-beside-reaches-the-window)
    # A window behind the frog, as large as the output: the frog rests on the screen bottom over it.
    start_window quop-e2e-backdrop 1280 "$output_bottom"
    wait_until "the backdrop to be placed" 10 place_window quop-e2e-backdrop 0 0
    start_frog
    frog=${frogs[0]}
    wait_until "the frog to rest on the screen bottom" 20 stands_at "$frog" "$output_bottom_ground"
    # A click on a transparent corner of the frog's box reaches the window beneath; a click on its
    # body does not (a right click there: a left one would start a drag, which changes the frame).
    # The frog hops meanwhile: a few tries, each from a frog standing still.
    for attempt in 1 2 3 4 5 6 7 8; do
        wait_until "the frog to stand still" 20 stands_still "$frog" "$output_bottom_ground"
        read -r x y <<<"$(frog_corner "$frog")"
        before=$(wc -l <"$work/quop-e2e-backdrop.out")
        gesture move "$x" "$y" pause 100 move "$((x + 1))" "$y" pause 100 press pause 50 release
        # Only a click inside the frog's box counts: beside the box, any click reaches the window.
        holds "$frog" "$((x + 1))" "$y" || continue
        wait_until "the click beside the frog to reach the window beneath" 3 \
            lines_more "$work/quop-e2e-backdrop.out" "$before"
        reached=yes
        break
    done
    [ -n "${reached:-}" ] || fail "the frog never stood still for a click beside it in 8 tries"
    for attempt in 1 2 3 4 5 6 7 8; do
        wait_until "the frog to stand still" 20 stands_still "$frog" "$output_bottom_ground"
        read -r x y <<<"$(frog_middle "$frog")"
        before=$(wc -l <"$work/quop-e2e-backdrop.out")
        gesture move "$x" "$y" pause 100 move "$((x + 1))" "$y" pause 100 rpress pause 50 rrelease
        # Only a press on a frog that had not moved away counts: its box still holds the point well
        # inside (its poses change while it sits, its body stays there).
        holds_deep "$frog" "$x" "$y" || continue
        sleep 0.3
        [ "$(wc -l <"$work/quop-e2e-backdrop.out")" -eq "$before" ] ||
            fail "a click on the frog's body reached the window beneath: $(tail -n1 "$work/quop-e2e-backdrop.out")"
        kept=yes
        break
    done
    [ -n "${kept:-}" ] || fail "the frog never stood still for a click on its body in 8 tries"
    ;;
frogs-see-each-other)
    start_frog
    sleep 1.1 # a second apart: frogs started in one second would draw the same numbers
    start_frog
    a=${frogs[0]} b=${frogs[1]}
    wait_until "both frogs to rest on the screen bottom" 20 both_at "$a" "$b" "$output_bottom_ground"
    # The second is carried above the first and let go: it comes down on the first one's head.
    for attempt in 1 2 3 4 5; do
        # Come down on it by itself since the last try: seen.
        if stands_on_frog "$b" "$a"; then landed=yes; break; fi
        wait_until "the first frog to stand still" 20 stands_still "$a" "$output_bottom_ground"
        read -r x _ <<<"$(frog_middle "$a")"
        carry_to "$b" "$output_bottom_ground" "$x" $((output_bottom - 250))
        if wait_for 4 stands_on_frog "$b" "$a"; then landed=yes; break; fi
    done
    [ -n "${landed:-}" ] || fail "the second frog never came down on the first in 5 tries"
    screenshot two-frogs
    ;;
second-output)
    # A second output of the same size right of the first (KWin and GNOME Shell are started with
    # two, as QUOP_E2E_OUTPUTS asks; sway makes one now).
    layout_width=$((2 * ${output%x*}))
    if [ "${QUOP_E2E_COMPOSITOR:-}" = gnome ]; then
        second_placed() { rig Monitors | tr -d ' ' | grep -q "(${output%x*},0,${output%x*},${output#*x})"; }
    elif [ -n "${SWAYSOCK:-}" ]; then
        swaymsg create_output >/dev/null || fail "sway made no second output"
        swaymsg output HEADLESS-2 mode "$output" position "${output%x*}" 0 >/dev/null ||
            fail "the second output could not be placed"
        second_placed() {
            swaymsg -t get_outputs | tr -d ' \n' | grep -q "\"rect\":{\"x\":${output%x*},\"y\":0,\"width\":${output%x*},"
        }
    else
        second_placed() {
            kwin_script outputs <<JS | grep -qx second-output
if (workspace.numScreens == 2) {
    const r = workspace.clientArea(KWin.ScreenArea, 1, 1);
    if (r.x == ${output%x*} && r.y == 0 && r.width == ${output%x*}) print("quop-e2e second-output");
}
JS
        }
    fi
    wait_until "$QUOP_E2E_COMPOSITOR to show the second output right of the first" 10 second_placed
    start_frog
    frog=${frogs[0]}
    wait_until "the frog to rest on the first output's bottom" 20 stands_at "$frog" "$output_bottom_ground"
    # Carried over to the second output and let go, it falls to that output's bottom and lives
    # there (a surface of its own on that output).
    to_x=$((${output%x*} + ${output%x*} / 2))
    for attempt in 1 2 3 4 5; do
        carry_to "$frog" "$output_bottom_ground" "$to_x" 500
        if wait_for 3 frog_near "$frog" "$to_x" 500 40; then carried=yes; break; fi
    done
    [ -n "${carried:-}" ] || fail "the frog was never carried to the second output in 5 tries"
    read -r fall_x _ <<<"$(frog_middle "$frog")"
    # It may hop back to the first output afterwards: the outputs continue each other.
    on_second_bottom() {
        stands_at "$frog" "$output_bottom_ground" &&
            [ "$(frog_rect "$frog" | awk '{ print $1 }')" -ge "${output%x*}" ]
    }
    wait_until "the frog to come down on the second output's bottom" 10 on_second_bottom
    if [ -n "${SWAYSOCK:-}" ]; then
        # Where it fell shows the desktop again: no picture of it is left behind (the column it fell
        # down is one colour, the background's, while the frog is off that column). Looked at under
        # sway, which left such pictures.
        column_height=$((output_bottom - 700))
        fall_cleared() {
            keeps_still "$frog" || return 1
            frog_rect "$frog" | awk -v x="$fall_x" -v bottom="$((520 + column_height))" \
                '{ exit !($1 > x || $3 <= x || $4 <= 520 || $2 >= bottom) }' || return 1
            [ "$(grim -t ppm -g "$fall_x,520 1x$column_height" - | tail -c $((3 * column_height)) |
                od -An -tx1 -v -w3 | sort -u | tr -d ' ')" = "$(pixel_at "$fall_x" 100)" ]
        }
        wait_until "the column the frog fell down ($fall_x) to show only the background" 10 fall_cleared
    fi
    screenshot frog-on-the-second-output
    ;;
extension-off-and-back)
    # GNOME only: the Shell extension turned off while a frog stands on a window (as on the lock
    # screen) and on again; then a frog started while it is off.
    uuid=${QUOP_E2E_GNOME_UUID:?no uuid of the extension}
    shelf_top=$((output_bottom - 60))
    start_window quop-e2e-shelf 1280 60
    wait_until "the shelf to be placed" 10 place_window quop-e2e-shelf 0 "$shelf_top"
    start_frog
    frog=${frogs[0]}
    wait_until "the frog to stand on the shelf ($shelf_top)" 20 stands_at "$frog" "$shelf_top"
    shell_extension disable "$uuid" || fail "the shell did not disable $uuid"
    # It keeps going on the windows it knew: it may hop about on the shelf, never falls through it.
    for sample in $(seq 30); do
        kill -0 "$frog" 2>/dev/null || fail "the frog ended when the extension went"
        [ "$(frog_bottom "$frog")" -le $((shelf_top + 10)) ] ||
            fail "the frog fell through the shelf while the extension was off: $(seen)"
        sleep 0.05
    done
    shell_extension enable "$uuid" || fail "the shell did not enable $uuid"
    # Back: its window is placed where the frog is again, and it still stands on the shelf.
    window_at_frog() {
        local left top
        read -r left top _ <<<"$(frog_rect "$frog")"
        rig_rect TQuop | awk -v l="$left" -v t="$top" '{ exit !($1 == l && $2 == t) }'
    }
    wait_until "the frog's window to be placed where the frog is" 10 window_at_frog
    wait_until "the frog to stand on the shelf again" 20 stands_at "$frog" "$shelf_top"
    # Off: a new frog says how to turn it on, and QUOP_BACKEND=wayland does not run.
    shell_extension disable "$uuid" || fail "the shell did not disable $uuid"
    status=0
    QUOP_BACKEND=wayland "$quop" 2>"$work/forced.err" || status=$?
    [ "$status" -eq 1 ] || fail "QUOP_BACKEND=wayland without the extension ended with $status"
    grep -q "gnome-extensions enable $uuid" "$work/forced.err" ||
        fail "the frog did not say how to enable the extension: $(cat "$work/forced.err")"
    [ "$(wc -l <"$work/forced.err")" -eq 1 ] || fail "more than one line: $(cat "$work/forced.err")"
    ;;
on-top-or-beneath-windows)
    if [ "${QUOP_E2E_COMPOSITOR:-}" = gnome ]; then
        # GNOME: the Shell extension keeps the frog's window above the others, or not, as the
        # settings' second line says.
        mkdir -p "$work/config/quop"
        for on_top in 1 0; do
            printf '1\r\n%s\r\n1\r\n1\r\n1\r\n0\r\n' "$on_top" >"$work/config/quop/quop.cfg"
            XDG_CONFIG_HOME="$work/config" start_frog
            frog=${frogs[-1]}
            wait_until "the frog to rest on the screen bottom" 20 stands_at "$frog" "$output_bottom_ground"
            above=$([ "$on_top" = 1 ] && echo true || echo false)
            kept_so() { rig Above TQuop | grep -q "($above,)"; }
            wait_until "the shell to keep the frog's window above others: $above" 10 kept_so
            kill "$frog"
            wait "$frog" 2>/dev/null || true
        done
    else
        # A window over the whole output. The frog that stays on top shows its body over it; the frog
        # told not to (the settings' second line) is beneath it, hidden.
        start_window quop-e2e-cover 1280 "$output_bottom"
        wait_until "the covering window to be placed" 10 place_window quop-e2e-cover 0 0
        mkdir -p "$work/config/quop"
        printf '1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n' >"$work/config/quop/quop.cfg"
        XDG_CONFIG_HOME="$work/config" start_frog
        frog=${frogs[0]}
        wait_until "the frog to rest on the screen bottom" 20 stands_at "$frog" "$output_bottom_ground"
        shows_over_cover() { [ "$(colour_at_frog "$frog")" = other ]; }
        wait_until "the frog that stays on top to show over the window" 20 shows_over_cover
        kill "$frog"
        wait "$frog" 2>/dev/null || true
        printf '1\r\n0\r\n1\r\n1\r\n1\r\n0\r\n' >"$work/config/quop/quop.cfg"
        XDG_CONFIG_HOME="$work/config" start_frog
        frog=${frogs[1]}
        wait_until "the frog not on top to rest on the screen bottom" 20 stands_at "$frog" "$output_bottom_ground"
        seen_beneath=0
        for attempt in $(seq 20); do
            case "$(colour_at_frog "$frog")" in
            other) fail "the frog not on top showed over the window" ;;
            window) seen_beneath=$((seen_beneath + 1)) ;;
            esac
            [ "$seen_beneath" -lt 3 ] || break
        done
        [ "$seen_beneath" -ge 3 ] || fail "the frog never kept still for a look at it in 20 tries"
        screenshot frog-beneath-a-window
    fi
    ;;
settings-dialog)
    # A right click on the frog opens the settings dialog as a native window of sway's (no
    # XWayland runs), beneath the frog; its Save writes the file, its OK closes it.
    mkdir -p "$work/config"
    XDG_CONFIG_HOME="$work/config" start_frog
    frog=${frogs[0]}
    wait_until "the frog to rest on the screen bottom" 20 stands_at "$frog" "$output_bottom_ground"
    for attempt in 1 2 3 4 5 6 7 8; do
        wait_until "the frog to stand still" 20 stands_still "$frog" "$output_bottom_ground"
        read -r x y <<<"$(frog_middle "$frog")"
        gesture move "$x" "$y" pause 100 move "$((x + 1))" "$y" pause 100 rpress pause 50 rrelease
        if wait_for 5 dialog_shown "$frog"; then opened=yes; break; fi
    done
    [ -n "${opened:-}" ] || fail "no dialog of the frog's in sway's tree after a right click on it, in 8 tries: $(swaymsg -t get_tree | jq -c '[.. | objects | select(.pid? != null) | {app_id, pid}]')"
    screenshot settings-dialog
    click_at() { gesture move "$1" "$2" pause 100 move "$(($1 + 1))" "$2" pause 100 press pause 50 release; }
    # The frog stays above the dialog: with the dialog moved under it, its body shows. Unticking
    # "Always on top" puts it beneath, ticking it again above.
    shows_over_dialog() { [ "$(look_under_dialog "$frog")" = other ]; }
    hidden_by_dialog() { [ "$(look_under_dialog "$frog")" = dialog ]; }
    wait_until "the frog to show over its dialog" 30 shows_over_dialog
    # The buttons are clicked with the dialog put where all of it shows; the design's client area
    # is at the dialog's bottom (above it, any title bar).
    click_control() {
        local left top width height
        swaymsg "[pid=$frog app_id=quop] move absolute position 100 100" >/dev/null
        dialog_home() { [ "$(dialog_rect "$frog" | awk '{ print $1, $2 }')" = "100 100" ]; }
        wait_until "the dialog to move to (100, 100)" 10 dialog_home
        read -r left top width height <<<"$(dialog_rect "$frog")"
        click_at $((left + $1)) $((top + height - 228 + $2))
    }
    click_control $((16 + 8)) $((40 + 8)) # Always on top
    wait_until "the frog not on top to be hidden by its dialog" 30 hidden_by_dialog
    click_control $((16 + 8)) $((40 + 8))
    wait_until "the frog on top again to show over its dialog" 30 shows_over_dialog
    click_control $((224 + 37)) $((48 + 12)) # Save
    wait_until "Save to write the settings file" 10 test -s "$work/config/quop/quop.cfg"
    click_control $((224 + 37)) $((16 + 12)) # OK
    dialog_gone() { ! dialog_shown "$frog"; }
    wait_until "OK to close the dialog" 10 dialog_gone
    ;;
sleeps-while-sitting)
    # A frog whose next ticks change nothing sleeps through them: its loop's thread goes a good
    # while (six ticks) without waking, at least once while it sits. A frog that woke at every tick
    # never would.
    start_frog
    frog=${frogs[0]}
    wait_until "the frog to rest on the screen bottom" 20 stands_at "$frog" "$output_bottom_ground"
    slept_a_while() { slept_for "$frog" 0.3 2; }
    # It hops about at times, for several seconds on end: the look lasts until it has sat a while.
    wait_until "the frog's loop to sleep 0.3 s through ticks that change nothing" 60 slept_a_while
    ;;
*)
    fail "no such case"
    ;;
esac
echo "passed: $case_name"
