#!/bin/sh
# Fails when a file of src/ includes a folder its layer may not reach
# (tests/capas.txt), or when a layer kept free of Qt Widgets includes one of
# its headers. Usage: comprueba_capas.sh SOURCE_DIR [QT_WIDGETS_INCLUDE_DIR]
set -eu
root="$1"
widgets_dir="${2:-}"
cd "$root"
widget_headers=""
if [ -n "$widgets_dir" ] && [ -d "$widgets_dir" ]; then
    widget_headers=$(ls "$widgets_dir" | grep -v '\.h$' | tr '\n' ' ')
fi
find src -name '*.h' -o -name '*.cpp' | sort | xargs awk -v widgets="$widget_headers" '
    BEGIN {
        while ((getline line < "tests/capas.txt") > 0) {
            if (line ~ /^#/ || index(line, ":") == 0) continue
            key = substr(line, 1, index(line, ":") - 1)
            val = substr(line, index(line, ":") + 1)
            if (key ~ /^widgets no/) { n = split(val, w, " "); for (i = 1; i <= n; i++) nowidgets[w[i]] = 1; continue }
            n = split(key, names, " ")
            for (i = 1; i <= n; i++) allowed[names[i]] = " " val " "
        }
        n = split(widgets, h, " ")
        for (i = 1; i <= n; i++) widget[h[i]] = 1
        fail = 0
    }
    FNR == 1 {
        folder = FILENAME
        sub(/^src\//, "", folder)
        if (index(folder, "/") == 0) folder = folder; else folder = substr(folder, 1, index(folder, "/") - 1)
    }
    /^[ \t]*#[ \t]*include[ \t]*"[^"\/]+\// {
        target = $0
        sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
        if (index(allowed[folder], " " target " ") == 0) {
            printf "%s:%d: %s no puede incluir %s/\n", FILENAME, FNR, folder, target; fail = 1
        }
    }
    /^[ \t]*#[ \t]*include[ \t]*</ && (folder in nowidgets) {
        header = $0
        sub(/^[^<]*</, "", header); sub(/>.*/, "", header)
        if (header ~ /^QtWidgets\// || (header in widget)) {
            printf "%s:%d: %s no usa Qt Widgets (%s)\n", FILENAME, FNR, folder, header; fail = 1
        }
    }
    END {
        if (fail) { print "Inclusiones fuera de las capas permitidas (tests/capas.txt)"; exit 1 }
        print "capas correctas"
    }'
