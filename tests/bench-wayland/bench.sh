#!/usr/bin/env bash
# Whole-process cost of one frog on KWin's software compositing (`kwin_wayland --virtual`, QPainter,
# with an Xwayland), natively (QUOP_BACKEND=wayland: a layer-shell surface, KWin's window list
# granted as the package's desktop entry grants it) and through XWayland (QUOP_BACKEND=x11) by
# turns on the same desktop. CPU is the frog's plus what KWin and Xwayland spent beyond their idle
# rate meanwhile; memory as tests/bench/process-cost.sh says, the display's growth being KWin's and
# Xwayland's.
#
# Usage: [ROUNDS=3] bench.sh BUILD_DIR [SECONDS]   (60 s per run by default)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-60}
quop="$build/quop"
[ -x "$quop" ] || { echo "bench: $quop is missing (make native)" >&2; exit 1; }

# A KWin of its own first; this script runs again inside it. Its runtime directory (where the
# native frogs keep their registry) on a tmpfs, as a session's is.
if [ -z "${QUOP_BENCH_ON_KWIN:-}" ]; then
    [ -w /dev/shm ] && export TMPDIR=/dev/shm
    exec env QUOP_BENCH_ON_KWIN=1 QUOP_E2E_XWAYLAND=1 QUOP_E2E_GRANT="$quop" \
        "$here/../e2e-wayland/with-compositor.sh" kwin "$0" "$@"
fi

# shellcheck source-path=SCRIPTDIR source=../bench/process-cost.sh
. "$here/../bench/process-cost.sh"

kwin=$QUOP_E2E_COMPOSITOR_PID
xwayland_pid() { ps -o pid=,comm= --ppid "$kwin" | awk '$2 == "Xwayland" { print $1; exit }'; }
for _ in $(seq 200); do [ -n "$(xwayland_pid)" ] && break; sleep 0.05; done
xwayland=$(xwayland_pid)
[ -n "$xwayland" ] || { echo "bench: KWin started no Xwayland" >&2; exit 1; }
# Its display is the first word after the program's name.
x_display=$(tr '\0' '\n' </proc/"$xwayland"/cmdline | sed -n 2p)
for _ in $(seq 200); do xdpyinfo -display "$x_display" >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo -display "$x_display" >/dev/null 2>&1 || { echo "bench: Xwayland ($x_display) does not answer" >&2; exit 1; }
sleep 5 # start-up settles before the idle rate is taken

servers=("$kwin" "$xwayland")
grown=("$kwin" "$xwayland")
measure_idle

cat >"$work/native" <<SH
#!/bin/sh
QUOP_BACKEND=wayland exec "$quop"
SH
cat >"$work/xwayland" <<SH
#!/bin/sh
QUOP_BACKEND=x11 DISPLAY=$x_display exec "$quop"
SH
chmod +x "$work/native" "$work/xwayland"

echo "KWin $("/proc/$kwin/exe" --version 2>/dev/null | awk '{ print $2 }') --virtual 1280x1024, software compositing (QPainter), with Xwayland; ${seconds} s per run, CPU in ms per second"
echo "(KWin and Xwayland idle: $(awk -v n="$idle_rate" 'BEGIN { printf "%.3f", n / 1e6 }') ms/s, subtracted)"
echo
echo "| program | own CPU ms/s | KWin and Xwayland extra ms/s | total CPU ms/s | resident | proportional | KWin and Xwayland grew by |"
echo "|---|---|---|---|---|---|---|"
mean_rows "quop native (one creature)$mean_of" "quop through XWayland (one creature)$mean_of" \
    "$work/native" "$work/xwayland"
