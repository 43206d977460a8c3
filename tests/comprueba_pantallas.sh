#!/bin/sh
# Fails when a screen file of src/ runs SQL or reaches the database (a
# screen file: frm_* or panel_*, or a header declaring a class built on a Qt
# dialog, widget, frame or window, and its .cpp): SQL text, the TPV_SQL macros, named commands, connections,
# sessions, transactions or recordsets. A screen calls the data functions of
# its subsystem instead.
# Usage: comprueba_pantallas.sh SOURCE_DIR
#        comprueba_pantallas.sh --autoprueba   (checks the check itself)
set -eu

if [ "${1:-}" = "--autoprueba" ]; then
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    mkdir -p "$tmp/src/a"
    printf '%s\n' '#include "a/datos_a.h"' 'void f() { LeeDatos(); }' > "$tmp/src/a/frm_limpia.cpp"
    printf '%s\n' 'void g() { execute(TPV_SQL("SELECT 1")); }' > "$tmp/src/a/datos_a.cpp"
    sh "$0" "$tmp" > /dev/null || { echo "autoprueba: una pantalla limpia no pasa"; exit 1; }
    printf '%s\n' 'class Ventana : public QDialog {};' > "$tmp/src/a/ventana.h"
    printf '%s\n' 'void h() { de.rs(QStringLiteral("X")); DataEnvironment *e; }' > "$tmp/src/a/ventana.cpp"
    if sh "$0" "$tmp" > /dev/null; then
        echo "autoprueba: no detecta una ventana que no se llama frm_"; exit 1
    fi
    rm "$tmp/src/a/ventana.cpp"
    for linea in 'db::Recordset rs = f();' 'app.state<DataEnvironment>().run(QStringLiteral("X"));' \
                 'BasePrincipal(app).execute(q);' 'de.Connection1().beginTrans();' \
                 'const char *q = "select * from Cajas";' 'const char *q = "DELETE FROM Cajas";' \
                 'auto r = TPV_SQL_SERVIDOR("x");' '#include "core/data_environment.h"'; do
        printf '%s\n' "$linea" > "$tmp/src/a/panel_sucio.h"
        if sh "$0" "$tmp" > /dev/null; then
            echo "autoprueba: no detecta: $linea"; exit 1
        fi
    done
    echo "autoprueba correcta"
    exit 0
fi

root="$1"
cd "$root"
clase='(class|struct)[[:space:]]+[A-Za-z0-9_]+([[:space:]]+final)?[[:space:]]*:[[:space:]]*public[[:space:]]+(QDialog|QWidget|QFrame|QMainWindow)([^A-Za-z0-9_]|$)'
pantallas=$( (find src \( -name 'frm_*.h' -o -name 'frm_*.cpp' -o -name 'panel_*.h' -o -name 'panel_*.cpp' \)
              for h in $(find src -name '*.h' | xargs grep -lE "$clase" || true); do
                  echo "$h"
                  [ -f "${h%.h}.cpp" ] && echo "${h%.h}.cpp"
              done) | sort -u)
[ -n "$pantallas" ] || { echo "pantallas sin SQL"; exit 0; }
patron='TPV_SQL|TPV_REGISTER_COMMANDS|CommandDef|DataEnvironment|DataConnection|Recordset|db::Connection|Connection[1-7][[:space:]]*\(|BasePrincipal[[:space:]]*\(|SesionPrincipal[[:space:]]*\(|EjecutaConsulta[[:space:]]*\(|EjecutaSentencia[[:space:]]*\(|(begin|commit|rollback)Trans[[:space:]]*\(|#[[:space:]]*include[[:space:]]*"(core/data_environment|core/base_principal|platform/recordset|platform/statement_registry|platform/connection|platform/command_catalog|platform/pg_connection|platform/sqlite_connection)\.h"'
sql='"[[:space:]]*([Ss][Ee][Ll][Ee][Cc][Tt][[:space:]].*[[:space:]][Ff][Rr][Oo][Mm][[:space:]]|[Ii][Nn][Ss][Ee][Rr][Tt][[:space:]]+[Ii][Nn][Tt][Oo][[:space:]]|[Uu][Pp][Dd][Aa][Tt][Ee][[:space:]]+[A-Za-z_]+[[:space:]]+[Ss][Ee][Tt][[:space:]]|[Dd][Ee][Ll][Ee][Tt][Ee][[:space:]]+[Ff][Rr][Oo][Mm][[:space:]]|SELECT[[:space:]])'
# shellcheck disable=SC2086
if grep -nE -e "$patron" -e "$sql" $pantallas; then
    echo "Pantallas con SQL o acceso a la base de datos: sus datos van en funciones de su subsistema"
    exit 1
fi
echo "pantallas sin SQL"
