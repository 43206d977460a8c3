#!/bin/sh
# Runs the include check on small made-up trees: each case must pass or fail
# with its own message. Usage: comprueba_capas_test.sh CHECK_SCRIPT
set -eu
check="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallos=0

# A tree with a hub (sales) reaching a leaf (customers) and one listed pair.
arbol() {
    rm -rf "$tmp/t"
    mkdir -p "$tmp/t/src/core" "$tmp/t/src/sales" "$tmp/t/src/customers" "$tmp/t/src/orders" "$tmp/t/tests"
    cat > "$tmp/t/tests/capas.txt" <<'CAPAS'
core: core
sales: core sales customers orders
orders: core orders sales
customers: core customers
CAPAS
    printf '# pairs\norders sales\n' > "$tmp/t/tests/capas_pares.txt"
    printf '# cycles\norders -> sales\nsales -> orders\n' > "$tmp/t/tests/capas_ciclos.txt"
    printf '#include "core/a.h"\n#include "customers/c.h"\n#include "orders/o.h"\n' > "$tmp/t/src/sales/s.cpp"
    printf '#include "sales/s.h"\n' > "$tmp/t/src/orders/o.cpp"
    printf '#include "core/a.h"\n' > "$tmp/t/src/customers/c.cpp"
    : > "$tmp/t/src/core/a.h"
}

# caso NAME EXPECTED_TEXT (empty: must pass)
caso() {
    if salida=$(sh "$check" "$tmp/t" 2>&1); then
        if [ -n "$2" ]; then echo "FALLO $1: pasó y debía fallar con '$2'"; fallos=1; fi
    else
        if [ -z "$2" ] || ! printf '%s\n' "$salida" | grep -qF "$2"; then
            echo "FALLO $1: $salida"; fallos=1
        fi
    fi
}

arbol
caso "árbol correcto" ""

arbol
printf '#include "sales/s.h"\n' >> "$tmp/t/src/customers/c.cpp"
caso "una hoja incluye el centro" "customers no puede incluir sales/"

arbol
printf 'customers: core customers sales\n' >> "$tmp/t/tests/capas.txt"
printf '#include "sales/s.h"\n' >> "$tmp/t/src/customers/c.cpp"
caso "pareja nueva" "customers y sales se incluyen mutuamente"

arbol
printf '#include "orders/o.cpp"\n' >> "$tmp/t/src/sales/s.cpp"
caso "fuente de otra carpeta" "sales incluye orders/o.cpp, que no es una cabecera"

arbol
printf '#include "sales/s.h"\n' >> "$tmp/t/src/core/a.h"
caso "inclusión hacia arriba" "core no puede incluir sales/"

arbol
: > "$tmp/t/src/orders/o.cpp"
caso "pareja desaparecida" "orders sales ya no forma pareja"

# Three folders in a loop, no two of them a pair: customers -> orders -> sales -> customers.
arbol
printf 'customers: core customers orders\n' >> "$tmp/t/tests/capas.txt"
printf '#include "orders/o.h"\n' >> "$tmp/t/src/customers/c.cpp"
caso "ciclo nuevo de tres carpetas" "customers -> orders cierra un ciclo nuevo, no listado en tests/capas_ciclos.txt: customers -> orders (src/customers/c.cpp:2), orders -> sales (src/orders/o.cpp:1), sales -> customers (src/sales/s.cpp:2)"
caso "el ciclo se nombra entero" "ciclo de carpetas: customers orders sales"

arbol
printf 'customers -> core\n' >> "$tmp/t/tests/capas_ciclos.txt"
caso "ciclo desaparecido" "customers -> core ya no está en ningún ciclo"

if [ "$fallos" -ne 0 ]; then exit 1; fi
echo "comprobación de capas: todos los casos correctos"
