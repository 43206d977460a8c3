#!/bin/sh
# Fails when a file of src/ includes a folder its layer may not reach
# (tests/capas.txt), includes a non-header of another folder, when two folders
# include each other without being a pair of tests/capas_pares.txt (or a pair
# listed there no longer exists), when an include closes a cycle of folders
# (a folder reaching itself through others) that tests/capas_ciclos.txt does
# not list (or a listed one is no longer on a cycle), or when a layer kept
# free of Qt Widgets includes one of its headers. Every cycle is reported:
# each group of folders that reach each other, and for a new include on a
# cycle, the whole way round with the include of each step.
# Usage: comprueba_capas.sh SOURCE_DIR [QT_WIDGETS_INCLUDE_DIR]
set -eu
root="$1"
widgets_dir="${2:-}"
cd "$root"
widget_headers=""
if [ -n "$widgets_dir" ] && [ -d "$widgets_dir" ]; then
    widget_headers=$(ls "$widgets_dir" | grep -v '\.h$' | tr '\n' ' ')
fi
find src -name '*.h' -o -name '*.cpp' | sort | awk -v widgets="$widget_headers" '
    # The shortest way from one folder to another along the includes, each
    # step with its first include: "a -> b (file:line), b -> c (file:line)".
    function camino(desde, hasta,    cola, ini, fin, visto, padre, x, e, q, r) {
        ini = 1; fin = 1; cola[1] = desde; visto[desde] = 1
        while (ini <= fin) {
            x = cola[ini++]
            if (x == hasta) break
            for (e in edge) {
                split(e, q, " ")
                if (q[1] == x && !(q[2] in visto)) { visto[q[2]] = 1; padre[q[2]] = x; cola[++fin] = q[2] }
            }
        }
        r = ""
        for (x = hasta; x != desde; x = padre[x])
            r = padre[x] " -> " x " (" edge[padre[x] " " x] ")" (r == "" ? "" : ", " r)
        return r
    }
    BEGIN {
        while ((getline line < "tests/capas.txt") > 0) {
            if (line ~ /^#/ || index(line, ":") == 0) continue
            key = substr(line, 1, index(line, ":") - 1)
            val = substr(line, index(line, ":") + 1)
            if (key ~ /^widgets no/) { n = split(val, w, " "); for (i = 1; i <= n; i++) nowidgets[w[i]] = 1; continue }
            n = split(key, names, " ")
            for (i = 1; i <= n; i++) allowed[names[i]] = " " names[i] " " val " "
        }
        while ((getline line < "tests/capas_pares.txt") > 0) {
            if (line ~ /^#/ || split(line, p, " ") != 2) continue
            if (p[1] > p[2]) { t = p[1]; p[1] = p[2]; p[2] = t }
            baseline[p[1] " " p[2]] = 1
        }
        while ((getline line < "tests/capas_ciclos.txt") > 0) {
            if (line ~ /^#/ || split(line, p, " ") != 3 || p[2] != "->") continue
            ciclo_base[p[1] " " p[3]] = 1
        }
        n = split(widgets, h, " ")
        for (i = 1; i <= n; i++) widget[h[i]] = 1
        fail = 0
    }
    {
        file = $0
        folder = file
        sub(/^src\//, "", folder)
        if (index(folder, "/") > 0) folder = substr(folder, 1, index(folder, "/") - 1)
        fnr = 0
        while ((getline line < file) > 0) {
            fnr++
            if (line ~ /^[ \t]*#[ \t]*include[ \t]*"[^"\/]+\//) {
                path = line
                sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
                target = path; sub(/\/.*/, "", target)
                if (index(allowed[folder], " " target " ") == 0) {
                    printf "%s:%d: %s no puede incluir %s/ (tests/capas.txt)\n", file, fnr, folder, target; fail = 1
                } else if (target != folder && path !~ /\.h$/) {
                    printf "%s:%d: %s incluye %s, que no es una cabecera\n", file, fnr, folder, path; fail = 1
                }
                if (target != folder) {
                    if (!((folder " " target) in edge)) edge[folder " " target] = file ":" fnr
                }
            }
            if (line ~ /^[ \t]*#[ \t]*include[ \t]*</ && (folder in nowidgets)) {
                header = line
                sub(/^[^<]*</, "", header); sub(/>.*/, "", header)
                if (header ~ /^QtWidgets\// || (header in widget)) {
                    printf "%s:%d: %s no usa Qt Widgets (%s)\n", file, fnr, folder, header; fail = 1
                }
            }
        }
        close(file)
    }
    END {
        pairs = 0
        for (e in edge) {
            split(e, p, " ")
            if (p[1] >= p[2] || !((p[2] " " p[1]) in edge)) continue
            pairs++
            found[e] = 1
            if (!(e in baseline)) {
                printf "%s y %s se incluyen mutuamente (%s, %s): pareja nueva, no listada en tests/capas_pares.txt\n", p[1], p[2], edge[e], edge[p[2] " " p[1]]
                fail = 1
            }
        }
        for (b in baseline) if (!(b in found)) {
            printf "%s ya no forma pareja: borre su línea de tests/capas_pares.txt\n", b
            fail = 1
        }
        # Which folder reaches which (the closure of the includes); an include
        # a -> b lies on a cycle when b reaches a back.
        for (e in edge) { split(e, p, " "); node[p[1]] = 1; node[p[2]] = 1; reach[p[1], p[2]] = 1 }
        for (k in node) for (i in node) if ((i, k) in reach) for (j in node) if ((k, j) in reach) reach[i, j] = 1
        enciclos = 0
        for (e in edge) {
            split(e, p, " ")
            if (!((p[2], p[1]) in reach)) continue
            enciclos++
            enciclo[e] = 1
            if (!(e in ciclo_base)) {
                printf "%s -> %s cierra un ciclo nuevo, no listado en tests/capas_ciclos.txt: %s, %s\n", p[1], p[2], p[1] " -> " p[2] " (" edge[e] ")", camino(p[2], p[1])
                fail = 1
            }
        }
        for (b in ciclo_base) if (!(b in enciclo)) {
            split(b, p, " ")
            printf "%s -> %s ya no está en ningún ciclo: borre su línea de tests/capas_ciclos.txt\n", p[1], p[2]
            fail = 1
        }
        # The groups of folders that reach each other, in name order.
        nn = 0
        for (x in node) nombre[++nn] = x
        for (i = 2; i <= nn; i++) for (j = i; j > 1 && nombre[j - 1] > nombre[j]; j--) { x = nombre[j]; nombre[j] = nombre[j - 1]; nombre[j - 1] = x }
        ciclos = 0
        for (i = 1; i <= nn; i++) {
            if (nombre[i] in engrupo || !((nombre[i], nombre[i]) in reach)) continue
            grupo = ""
            for (j = i; j <= nn; j++)
                if ((nombre[i], nombre[j]) in reach && (nombre[j], nombre[i]) in reach) { engrupo[nombre[j]] = 1; grupo = grupo " " nombre[j] }
            ciclos++
            printf "ciclo de carpetas:%s\n", grupo
        }
        if (fail) { print "Inclusiones fuera de las capas permitidas (tests/capas.txt, tests/capas_pares.txt, tests/capas_ciclos.txt)"; exit 1 }
        printf "capas correctas (%d parejas de carpetas que se incluyen mutuamente; %d ciclos de carpetas, %d inclusiones en ciclo)\n", pairs, ciclos, enciclos
    }'
