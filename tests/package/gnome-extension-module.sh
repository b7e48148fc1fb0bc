#!/usr/bin/env bash
# The GNOME Shell extension's entry for shells 45 and later, which this machine's shell never loads:
# gjs reads it as an ES module whose default export is the shell's Extension class extended with
# enable() and disable(). The shell's own modules (resources inside the shell) are stood in for;
# the GObject libraries are the installed shell's.
# Usage: gnome-extension-module.sh EXTENSION_DIR
set -euo pipefail
dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo 'export const layoutManager = {};' >"$work/main.js"
echo 'export class Extension { constructor(metadata) { this.metadata = metadata; } }' >"$work/extension-base.js"
sed -e "s|'resource:///org/gnome/shell/ui/main.js'|'file://$work/main.js'|" \
    -e "s|'resource:///org/gnome/shell/extensions/extension.js'|'file://$work/extension-base.js'|" \
    "$dir/extension.js" >"$work/extension.js"
if grep -n "resource:///" "$work/extension.js"; then
    echo "FAILED: extension.js imports a shell module this check does not stand in for" >&2
    exit 1
fi
cat >"$work/check.js" <<JS
import QuopExtension from 'file://$work/extension.js';
import {Extension} from 'file://$work/extension-base.js';
const extension = new QuopExtension({uuid: 'check'});
if (!(extension instanceof Extension) || typeof extension.enable !== 'function' ||
    typeof extension.disable !== 'function')
    throw new Error('the default export is no Extension with enable() and disable()');
print('extension.js: an ES module exporting the extension');
JS
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libraries=$(printf '%s:' /usr/lib/"$multiarch"/mutter-* /usr/lib/gnome-shell)
GI_TYPELIB_PATH=$libraries LD_LIBRARY_PATH=$libraries gjs -m "$work/check.js"
