#!/usr/bin/env bash
# The Debian package as a user gets it: its files, its control data (with the packager's
# maintainer and homepage), lintian's verdict, the binaries' hardening, and the program unpacked
# into a scratch root (dpkg-deb -x) starting on a desktop, showing its frog, finding its dialog
# module, going away on a double-click, and all frogs going at once on the desktop entry's action;
# and the GNOME Shell extension, named and configured as the build was told.
# Usage: deb.sh DEB APP_ID ICON_SIZES(;-separated) E2E_DRIVER WITH_DESKTOP PICTURES MAINTAINER HOMEPAGE
#               EXTENSION_UUID SHELL_BUS_NAME
set -uo pipefail
deb=$1 app_id=$2 sizes=${3//;/ } driver=$4 with_desktop=$5 pictures=$6 maintainer=$7 homepage=$8
extension_uuid=$9 shell_bus_name=${10}
extension=/usr/share/gnome-shell/extensions/$extension_uuid
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

[ -f "$deb" ] || { echo "FAILED: $deb is missing; make package builds it"; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# Exactly these files, nothing more.
expected=(
    ./usr/games/quop
    "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/quop/libquop_settings_view.so"
    ./usr/share/applications/quop.desktop
    ./usr/share/doc/quop/changelog.gz
    ./usr/share/doc/quop/copyright
    ./usr/share/man/man6/quop.6.gz
    "./usr/share/metainfo/$app_id.metainfo.xml"
    ./usr/share/quop/data/Rect.dat
    ./usr/share/quop/data/data.dll
    ".$extension/metadata.json"
    ".$extension/extension.js"
    ".$extension/extension/__init__.js"
)
for size in $sizes; do expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/quop.png"); done
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t --wildcards '*' | grep -v '/$' | sort)
diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$actual") >"$root.diff" ||
    fail "the package's files differ from the expected ones (< expected, > in the package):$(echo; cat "$root.diff")"
rm -f "$root.diff"

# Everything belongs to root; the program is executable, the rest is not.
while read -r mode owner _ _ _ path; do
    case "$path" in
    ./usr/games/quop) [ "$mode" = "-rwxr-xr-x" ] || fail "$path has mode $mode" ;;
    */) [ "$mode" = "drwxr-xr-x" ] || fail "$path has mode $mode" ;;
    *) [ "$mode" = "-rw-r--r--" ] || fail "$path has mode $mode" ;;
    esac
    [ "$owner" = "0/0" ] || fail "$path belongs to $owner, not root"
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -tv --numeric-owner)

# The libraries it links come from the dependencies dpkg-shlibdeps found.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libxcb1 libxcb-shape0 libgtk-3-0; do
    [[ $depends == *"$library"* ]] || fail "Depends has no $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "Section is not games"
# The identities are the packager's, as the build was told them.
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "Maintainer is $(dpkg-deb -f "$deb" Maintainer), not $maintainer"
[ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] || fail "Homepage is \"$(dpkg-deb -f "$deb" Homepage)\", not \"$homepage\""

# lintian: no error (warnings are shown, not counted).
if lintian_out=$(lintian --no-cfg --fail-on error "$deb" 2>&1); then
    [ -z "$lintian_out" ] || echo "lintian says: $lintian_out"
else
    fail "lintian reports errors: $lintian_out"
fi

# The metainfo and the desktop entry are valid.
dpkg-deb -x "$deb" "$root"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$root.log" 2>&1 ||
        fail "appstreamcli: $(cat "$root.log")"
    rm -f "$root.log"
fi
entry=$root/usr/share/applications/quop.desktop
grep -q '^Categories=Game;Amusement;$' "$entry" || fail "the desktop entry is not in Game;Amusement;"
desktop-file-validate "$entry" >"$root.log" 2>&1 || fail "desktop-file-validate: $(cat "$root.log")"
rm -f "$root.log"
grep -q "<id>$app_id</id>" "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo's id is not $app_id"
if [ -n "$homepage" ]; then
    grep -q "<url type=\"homepage\">$homepage</url>" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo names no homepage $homepage"
fi
# Its action sends every frog away with the program's --stop.
[ "$(sed -n '/^\[Desktop Action stop\]$/,/^\[/s/^Exec=//p' "$entry")" = "quop --stop" ] ||
    fail "the desktop entry has no action running quop --stop"
grep -q '^Actions=stop;$' "$entry" || fail "the desktop entry does not list its action"

# The GNOME Shell extension: its metadata names its uuid and the shells it serves (43 to 47); both
# entries (the ES module of 45 and later, the legacy one of 43 and 44) answer on the bus name the
# build was given.
metadata=$(gjs -c 'const [file] = ARGV; const m = JSON.parse(new TextDecoder().decode(imports.gi.GLib.file_get_contents(file)[1]));
print(m.uuid); print(m["shell-version"].join(" ")); print(m.name);' "$root$extension/metadata.json" 2>&1)
[ "$metadata" = "$(printf '%s\n%s\n%s' "$extension_uuid" "43 44 45 46 47" Quop)" ] ||
    fail "the extension's metadata says: $metadata"
for entry in extension.js extension/__init__.js; do
    grep -qx "const BUS_NAME = '$shell_bus_name';" "$root$extension/$entry" ||
        fail "the extension's $entry does not answer on $shell_bus_name"
done
grep -q '^export default class' "$root$extension/extension.js" || fail "extension.js exports no extension"
grep -q '^function init()' "$root$extension/extension/__init__.js" || fail "extension/__init__.js has no init()"

# The program and its module are built hardened, as Debian builds its packages. Control-flow
# protection needs a C library whose start files carry it (Debian 12's do not), so it is not asked.
hardening() { # hardening BINARY [OPTION...]
    local binary=$1
    shift
    hardening-check --verbose --nocfprotection "$@" "$binary" >"$root.log" 2>&1 ||
        fail "hardening-check ${binary#"$root"}: $(cat "$root.log")"
}
hardening "$root/usr/games/quop"
# The module's only unfortified calls are the copies the C++ library makes of sizes known only at
# run time (memcpy, memmove), which no fortify level can check; any other C library call it makes
# unfortified fails here.
for module in "$root"/usr/lib/*/quop/libquop_settings_view.so; do
    hardening "$module" --nofortify
    hardening-check --verbose "$module" 2>&1 | sed -n 's/^\s*unprotected: //p' | grep -vx 'memcpy\|memmove' >"$root.log" &&
        fail "the dialog module calls unfortified: $(tr '\n' ' ' <"$root.log")"
done
rm -f "$root.log"

# The unpacked program: its version without a display, then a frog on a desktop of its own,
# with its data and its dialog module found in the unpacked tree.
version=$(env -u DISPLAY "$root/usr/games/quop" --version | head -n1)
[ "$version" = "quop (Quop) $(dpkg-deb -f "$deb" Version)" ] || fail "--version says \"$version\""
for case in double-click-ends settings-save-and-restore stop-ends-every-frog; do
    "$with_desktop" "$driver" "$case" "$root/usr/games/quop" "$pictures" || fail "the unpacked program: $case"
done

[ "$failures" -eq 0 ] && echo "deb: passed ($(stat -c %s "$deb") bytes)"
exit $((failures > 0))
