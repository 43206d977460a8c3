#!/bin/sh
# The till program end to end on a fresh program folder: create the demo
# database and local settings, then start on them unattended up to the
# operator login.
set -eu
tpv="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=offscreen TPV_REGISTRO="$dir/registro"
"$tpv" --carpeta "$dir/tpv" --crear-base --demo
# the new installation got a key of its own, kept where only its owner reads it
grep -Eq '^ClaveBasesDatos=[0-9a-f]{32}$' "$dir/registro/ZeltRestaurantes.ini"
test "$(stat -c %a "$dir/registro/ZeltRestaurantes.ini")" = 600
test "$(stat -c %a "$dir/registro")" = 700
out=$(timeout 60 "$tpv" --carpeta "$dir/tpv" --salir-tras-inicio 2>&1)
echo "$out"
echo "$out" | grep -q "arranque terminado"
echo "$out" | grep -q "45 artículos, 20 mesas"
# the demo data loads without a single failing step
if echo "$out" | grep -q "Errores al inicializar"; then exit 1; fi
# the lock of the running copy is gone with it
test ! -e "$dir/tpv/tpv.lock"
# while one copy runs, a second one is refused; with the hiding marker it
# ends silently and takes the marker away
"$tpv" --carpeta "$dir/tpv" >/dev/null 2>&1 &
first=$!
n=0
while [ ! -e "$dir/tpv/tpv.lock" ] && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
if out=$(timeout 60 "$tpv" --carpeta "$dir/tpv" --salir-tras-inicio 2>&1); then kill "$first"; exit 1; fi
echo "$out" | grep -q "Si la aplicación no aparece" || { kill "$first"; exit 1; }
touch "$dir/tpv/ocultame.dat"
out=$(timeout 60 "$tpv" --carpeta "$dir/tpv" --salir-tras-inicio 2>&1) || { kill "$first"; exit 1; }
test ! -e "$dir/tpv/ocultame.dat" || { kill "$first"; exit 1; }
kill "$first"
wait "$first" || true
# the installer's step runs on a machine without a display, and the program
# folder it makes is its owner's alone
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$tpv" --carpeta "$dir/sinpantalla/tpv" --crear-base
test -e "$dir/sinpantalla/tpv/BASE2003.MDB"
test "$(stat -c %a "$dir/sinpantalla/tpv")" = 700
# a server password on the command line is refused before any connection
if out=$("$tpv" --crear-base --servidor "Provider=PostgreSQL;Host=192.0.2.1;Database=x;Password=secreto" 2>&1); then exit 1; fi
echo "$out" | grep -q "no admite Password="
# a second creation leaves the existing database alone
"$tpv" --carpeta "$dir/tpv" --crear-base --demo 2>&1 | grep -q "ya existe"
# without its local settings file the till says so and ends with an error
mkdir "$dir/vacia"
if out=$(timeout 60 "$tpv" --carpeta "$dir/vacia" --salir-tras-inicio 2>&1); then exit 1; fi
echo "$out" | grep -q "PARAMETROSLOCALES.MDB"
# beside a server, the installer's step reaches it through the client
# library the program loads on its first call
if [ -n "${PGHOST:-}${PGPORT:-}" ] && command -v createdb >/dev/null 2>&1; then
    base="tpv_smoke_$$"
    createdb "$base"
    trap 'dropdb --if-exists "$base" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
    cadena="Provider=PostgreSQL;Host=${PGHOST:-localhost};Port=${PGPORT:-5432};Database=$base"
    [ -z "${PGUSER:-}" ] || cadena="$cadena;User ID=$PGUSER"
    "$tpv" --crear-base --servidor "$cadena" 2>&1 | grep -q "base de datos creada en el servidor"
fi
