#!/usr/bin/env bash
# The packager's identities: values that fit are taken, and a value that could change an address,
# a control file or the metainfo it is written into stops the configure, naming the variable.
# Usage: identities.sh IDENTITY_CMAKE
set -uo pipefail
identity=$1
failures=0
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf 'include(%s)\nmessage(STATUS "taken")\n' "$identity" >"$script"

# check VARIABLE VALUE TAKEN(yes/no)
check() {
    local out
    out=$(cmake "-D$1=$2" -P "$script" 2>&1)
    if [ "$3" = yes ]; then
        [[ $out == *"-- taken"* ]] || { echo "FAILED: $1='$2' was refused: $out"; failures=$((failures + 1)); }
    else
        [[ $out != *"-- taken"* && $out == *"$1 must be"* ]] ||
            { echo "FAILED: $1='$2' was not refused by name: $out"; failures=$((failures + 1)); }
    fi
}

check QUOP_DONATION_ACCOUNT "" yes
check QUOP_DONATION_ACCOUNT "frogs@quop.example.org" yes
check QUOP_DONATION_ACCOUNT "a&cmd=x@b.org" no
check QUOP_DONATION_ACCOUNT "frogs" no
check QUOP_DONATION_ACCOUNT 'a"b@c.org' no
check QUOP_DONATION_HOST "www.sandbox.paypal.com" yes
check QUOP_DONATION_HOST "evil.example/x?" no
check QUOP_DONATION_HOST "" no
check QUOP_PACKAGE_MAINTAINER "Zoë Frog <zoe@quop.example.org>" yes
check QUOP_PACKAGE_MAINTAINER "zoe@quop.example.org" no
check QUOP_PACKAGE_MAINTAINER $'Zoë <z@q.org>\nDepends: evil' no
check QUOP_HOMEPAGE "" yes
check QUOP_HOMEPAGE "https://quop.example.org/frog" yes
check QUOP_HOMEPAGE "http://quop.example.org" no
check QUOP_HOMEPAGE "https://quop.example.org/</url><x>" no
check QUOP_APP_ID "org.example.quop.Quop" yes
check QUOP_APP_ID "Quop" no
check QUOP_APP_ID "org.example.quop-frog" no

[ "$failures" -eq 0 ] && echo "identities: passed"
exit $((failures > 0))
