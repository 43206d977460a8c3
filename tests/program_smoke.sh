#!/bin/sh
# The till program end to end on a fresh program folder: create the demo
# database and local settings, then start on them.
set -eu
tpv="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=offscreen TPV_REGISTRO="$dir/registro"
"$tpv" --carpeta "$dir/tpv" --crear-base --demo
out=$("$tpv" --carpeta "$dir/tpv" 2>&1)
echo "$out"
echo "$out" | grep -q "30 artículos, 20 mesas"
# a second creation leaves the existing database alone
"$tpv" --carpeta "$dir/tpv" --crear-base --demo 2>&1 | grep -q "ya existe"
