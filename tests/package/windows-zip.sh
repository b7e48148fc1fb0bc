#!/usr/bin/env bash
# The Windows download as a user gets it: unzipped into a folder whose name has spaces and
# non-ASCII characters, started the way Explorer starts it (the current directory is the
# program's folder) under Wine, where its frog must show on the desktop.
# Usage: windows-zip.sh ZIP WINEPREFIX PICTURES
set -uo pipefail
zip=$1 prefix=$2 pictures=$3
# How long to wait for the frog, scaled for slow machines.
limit=$(awk -v scale="${QUOP_E2E_TIME_SCALE:-1}" 'BEGIN { printf "%d", 60 * scale }')
[ -f "$zip" ] || { echo "FAILED: $zip is missing; make package builds it"; exit 1; }
mkdir -p "$pictures"
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true # this prefix's server only
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

folder="$work/My Frogs – Zoë's 蛙"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder" || { echo "FAILED: unzip $zip"; exit 1; }
name=$(basename "$zip" -windows-x64.zip)
program="$folder/$name"
for file in quop.exe data/data.dll data/Rect.dat README.txt LICENSE.txt; do
    [ -f "$program/$file" ] || { echo "FAILED: the zip has no $name/$file"; exit 1; }
done

# The program asks the loader for ASLR (above 4 GiB too) and DEP, and keeps the relocations ASLR
# needs: DllCharacteristics has DYNAMIC_BASE (0x40), HIGH_ENTROPY_VA (0x20) and NX_COMPAT (0x100).
headers=$(x86_64-w64-mingw32-objdump -p "$program/quop.exe") || { echo "FAILED: objdump cannot read quop.exe"; exit 1; }
characteristics=$(awk '$1 == "DllCharacteristics" { print $2 }' <<<"$headers")
for flag in 20:HIGH_ENTROPY_VA 40:DYNAMIC_BASE 100:NX_COMPAT; do
    (((0x${characteristics:-0} & 0x${flag%%:*}) != 0)) ||
        { echo "FAILED: quop.exe lacks ${flag#*:}: DllCharacteristics is ${characteristics:-missing}"; exit 1; }
done
relocations=$(awk '/Base Relocation Directory/ { print $4 }' <<<"$headers")
(((0x${relocations:-0}) > 0)) || { echo "FAILED: quop.exe has no base relocations, so it cannot be moved"; exit 1; }

exec 3<>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n' >"$work/asound.conf"
export ALSA_CONFIG_PATH=$work/asound.conf

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "creating the Wine prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    # A crashing program must end, not wait behind Wine's crash dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wineserver -w
fi

# Explorer starts a program with its folder as the current directory.
(cd "$program" && wine explorer /desktop=quop-zip,800x600 quop.exe >"$work/wine.log" 2>&1) &

# The frog's skin is a clear green; the empty Wine desktop and a "not found" box have none.
green_pixels() {
    import -window root -crop 800x600+0+0 "$work/shot.png" 2>/dev/null || { echo 0; return; }
    convert "$work/shot.png" -fx '(g > r + 0.2 && g > b + 0.25) ? 1 : 0' -format '%[fx:round(mean*w*h)]' info: 2>/dev/null ||
        echo 0
}
deadline=$((SECONDS + limit))
seen=0
until [ "$seen" -ge 200 ] || [ $SECONDS -ge $deadline ]; do
    sleep 1
    seen=$(green_pixels)
done
cp "$work/shot.png" "$pictures/windows-zip.png" 2>/dev/null
if [ "$seen" -lt 200 ]; then
    echo "FAILED: waited $limit s for the frog on the Wine desktop; the last look found $seen green pixels (see $pictures/windows-zip.png)"
    cat "$work/wine.log"
    exit 1
fi
echo "windows zip: passed ($seen green pixels; $(stat -c %s "$zip") bytes)"
