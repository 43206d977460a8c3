#!/bin/sh
# Fails when a file of src/ includes a folder its layer may not reach
# (tests/capas.txt), includes a non-header of another folder, when two folders
# include each other without being a pair of tests/capas_pares.txt (or a pair
# listed there no longer exists), or when a layer kept free of Qt Widgets
# includes one of its headers.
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
        if (fail) { print "Inclusiones fuera de las capas permitidas (tests/capas.txt, tests/capas_pares.txt)"; exit 1 }
        printf "capas correctas (%d parejas de carpetas que se incluyen mutuamente)\n", pairs
    }'
