#!/usr/bin/env bash
# Checks the include structure of src/: no cycle between folders, no cycle
# between units (a header and its .cpp are one unit), no folder including a
# folder of a higher layer, curses included only under src/screen/, and
# character sets only in src/text/: files/ and import/ take no character
# from a screen header, and UTF-8 is decoded in text/ alone.
# Usage: check_layers.sh path/to/src
set -u
src=${1:?usage: check_layers.sh path/to/src}
cd "$src" || exit 2
status=0

# Layer of each folder, bottom to top; a folder not listed is a screen.
layer() {
    case $1 in
        text) echo 0 ;;
        model | screen) echo 1 ;;
        grading) echo 2 ;;
        prompt | undo) echo 3 ;;
        help | keytable) echo 4 ;;
        app | export | report) echo 6 ;;
        *) echo 5 ;;
    esac
}

# Every quoted include of a file under src/: "unit included-unit".
unit_edges=$(
    find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while read -r file; do
        sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | while read -r included; do
            [ -e "$included" ] || continue
            echo "${file%.*} ${included%.*}"
        done
    done
)

report_loop() {
    local what=$1 edges=$2 errors
    errors=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null)
    if [ -n "$errors" ]; then
        echo "include cycle between $what:"
        printf '%s\n' "$errors" | sed -n 's/^tsort: //p' | grep -v 'input contains a loop' | sed 's/^/  /'
        status=1
    fi
}

# Self-edges (a .cpp including its own header) are no cycle.
units=$(printf '%s\n' "$unit_edges" | awk 'NF == 2 && $1 != $2')
report_loop units "$units"

folders=$(printf '%s\n' "$unit_edges" | awk 'NF == 2 { split($1, a, "/"); split($2, b, "/"); if (a[1] != b[1]) print a[1], b[1] }' | sort -u)
report_loop folders "$folders"

while read -r from to; do
    [ -n "$from" ] || continue
    if [ "$(layer "$from")" -lt "$(layer "$to")" ]; then
        echo "layer broken: $from includes the higher $to"
        status=1
    fi
    if [ "$from" = editor ] && [[ $to =~ ^(graph|print|import)$ ]]; then
        echo "layer broken: editor includes $to, a screen that uses the editor"
        status=1
    fi
done <<<"$folders"

curses=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](n?curses(w)?/)?n?curses(w)?\.h[>"]' . | grep -v '^\./screen/')
if [ -n "$curses" ]; then
    echo "curses included outside screen/:"
    printf '  %s\n' $curses
    status=1
fi

# What files/ and import/ may take from screen/: drawing, reading keys,
# the session's end. A character table is text/'s (text/code_pages.h).
screen_for_characters=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"screen/' files import |
    grep -vE '"screen/(screen|screen_reader|session_end)\.h"')
if [ -n "$screen_for_characters" ]; then
    echo "files/ or import/ takes characters from screen/ (their home is text/):"
    printf '%s\n' "$screen_for_characters" | sed 's/^/  /'
    status=1
fi

# The units that read and write files draw nothing: no screen header but
# the session's end.
readers=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"screen/' \
    files/{file_access,file_version,gradesheet_file,history_log,recovery,result,sheet_changes}.* \
    import/{csv,import_file,line_check,matching,table}.* 2>/dev/null | grep -v '"screen/session_end\.h"')
if [ -n "$readers" ]; then
    echo "a unit that reads or writes files includes screen/:"
    printf '%s\n' "$readers" | sed 's/^/  /'
    status=1
fi

# The bytes that begin or continue a UTF-8 character, tested or masked
# outside text/, are a second UTF-8 decoder: ask text/charset.h instead.
decoders=$(grep -rnE '0x(C2|DF|E0|EF|F0|F4|BF)\b|&[[:space:]]*0x(C0|3F)\b|>>[[:space:]]*6\b' --include='*.h' --include='*.cpp' . |
    grep -v '^\./text/')
if [ -n "$decoders" ]; then
    echo "UTF-8 decoded outside text/ (use text::decode_utf8):"
    printf '%s\n' "$decoders" | sed 's/^/  /'
    status=1
fi

[ $status -eq 0 ] && echo "layers hold: no include cycle, curses only in screen/, character sets only in text/"
exit $status
