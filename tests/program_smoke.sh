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
# a started till has not loaded the libraries only mail, file transfers,
# spreadsheets and barcodes need: they load on their first call
if grep -Eq 'lib(curl|xlsxwriter|zint)\.so' "/proc/$first/maps"; then kill "$first"; exit 1; fi
grep -q 'libsqlcipher\.so' "/proc/$first/maps" || { kill "$first"; exit 1; }
# the printing system's, which the start's devices may call, is loaded beside
# the key derivations, on a thread of its own
n=0
while ! grep -q 'libcups\.so' "/proc/$first/maps" && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
grep -q 'libcups\.so' "/proc/$first/maps" || { kill "$first"; exit 1; }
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
# a start that stops says so in one message and touches nothing: a missing
# program folder is not made; beside a local settings file of another
# program no file is written; a damaged main file is left as it was and no
# emergency copy is made from it
huella() { (cd "$1" && find . -type f -exec sha256sum {} + | sort); }
mensajes() { echo "$1" | grep -c "^tpv: [A-Za-z0-9]*: " || true; }
if out=$(timeout 60 "$tpv" --carpeta "$dir/no/existe" --salir-tras-inicio 2>&1); then exit 1; fi
test "$(mensajes "$out")" = 1
echo "$out" | grep -q "No existe la carpeta del programa $dir/no/existe"
test ! -e "$dir/no"
mkdir "$dir/ajena"
echo "esto no es una base de datos" > "$dir/ajena/ParametrosLocales.mdb"
antes=$(huella "$dir/ajena")
if out=$(timeout 60 "$tpv" --carpeta "$dir/ajena" --salir-tras-inicio 2>&1); then exit 1; fi
test "$(mensajes "$out")" = 1
echo "$out" | grep -q "no es una base de datos de este programa"
test "$(huella "$dir/ajena")" = "$antes"
test "$(find "$dir/ajena" | wc -l)" = 2
cp -a "$dir/tpv" "$dir/rota"
rm -rf "$dir/rota/raiz" "$dir/rota/emergencias_servidor"
dd if=/dev/urandom of="$dir/rota/BASE2003.MDB" bs=1 seek=200 count=3000 conv=notrunc 2>/dev/null
antes=$(sha256sum < "$dir/rota/BASE2003.MDB")
if out=$(timeout 60 "$tpv" --carpeta "$dir/rota" --salir-tras-inicio 2>&1); then exit 1; fi
test "$(mensajes "$out")" = 1
echo "$out" | grep -q "BASE2003.MDB esta dañada y no se puede recuperar"
test "$(sha256sum < "$dir/rota/BASE2003.MDB")" = "$antes"
test ! -e "$dir/rota/raiz/emergencias/emergencias.mdb"
test ! -e "$dir/rota/emergencias_servidor"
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
