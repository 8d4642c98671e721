#!/usr/bin/env bash
# The screen-reader mode in a real terminal (a detached 80x25 tmux session):
# on a sheet of 30 students the pane's cursor stands on the highlighted
# cell and the message line holds its spoken line after Right, Down and
# PgDn; typing takes the cursor to the prompt line and Enter brings it
# back; NO_COLOR=1 leaves no colour in the pane; and through a pty, a key
# that changes nothing sends no more than a cursor move.
# Usage: screen_reader.sh path/to/gradebook
set -u
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
session="gradebook-reader-$$"
socket="gradebook-reader-$$"
source "$here/tmux_helpers.sh"

work=$(mktemp -d /tmp/gradebook-reader.XXXXXX) || exit 1
cleanup() {
    tm kill-server >/dev/null 2>&1
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"  # the server leaves its socket
    rm -rf "$work"
}
cd "$work" || exit 1

# Starts the program in the pane with the environment and arguments given.
start() {
    cat >run-in-pane.sh <<END
export TERM=xterm-256color LANG=C.UTF-8
unset NO_COLOR GRADEBOOK_SCREEN_READER
bash -c 'echo \$\$ >gradebook.pid; exec env $1 "$binary" $2'
echo "EXITED \$?"
sleep 60
END
    open_pane_and_wait
}

row() { pane | sed -n "$(($1 + 1))p" | sed 's/ *$//'; }
cursor() { tm display-message -p -t "$session" '#{cursor_x},#{cursor_y}'; }

# Once the program waits for a key: the cursor at x,y ($1) and the message
# line reading $2.
expect_focus() {
    local got
    wait_idle
    for _ in $(seq 1 "$WAIT_LOOKS"); do
        [ "$(cursor)" = "$1" ] && [ "$(row 1)" = "$2" ] && return 0
        sleep 0.05
    done
    got="cursor $(cursor), message line '$(row 1)'"
    fail "expected cursor $1 and '$2'; $got"
}

# ---- The screen-reader mode on a sheet of 30 students ----
start "" --screen-reader
wait_for "Press any key to continue"
keys Space
wait_for "*** Main Menu ***"
wait_idle
[ "$(cursor)" = "11,5" ] || fail "the main menu's cursor is at $(cursor), not on the V of (V)iew"
keys e
wait_for "F1=Help"
keys "T-" Right Tests Right 100 Right Right 100 Down Home
expect_focus "0,6" "New key prefix line. Key prefix: blank."
keys Escape
wait_for "*** Main Menu ***"
keys v
expect_focus "0,6" "New student, row 1. Type a name."
for i in $(seq -w 1 30); do keys "STUDENT$i, ANN" Enter; done
expect_focus "0,24" "New student, row 31. Type a name."
keys C-Home Right IC
wait_for "key:"
keys T-1 Enter
wait_for "description:"
keys Final Enter
expect_focus "21,6" "STUDENT01, ANN. T-1, Final: no entry. Total 0.0."
keys 88 Down 70 Down
for _ in $(seq 3 18); do keys Down; done
keys 93 Enter
expect_focus "21,24" "STUDENT19, ANN. T-1, Final: 93 of 100. Total 93.0, B+."
keys C-Home

keys Right
expect_focus "27,6" "STUDENT01, ANN. Total 88.0, B-."
keys Down
expect_focus "27,7" "STUDENT02, ANN. Total 70.0, D."
keys PgDn
expect_focus "27,24" "STUDENT19, ANN. Total 93.0, B+."
keys Left
expect_focus "21,24" "STUDENT19, ANN. T-1, Final: 93 of 100. Total 93.0, B+."
keys Up Up Up PgDn
expect_focus "21,24" "STUDENT19, ANN. T-1, Final: 93 of 100. Total 93.0, B+."
keys PgDn
expect_focus "21,20" "New student, row 31. T-1, Final."

# Typing goes to the prompt line; Enter brings the cursor back.
keys Up
expect_focus "21,19" "STUDENT30, ANN. T-1, Final: no entry. Total 0.0."
keys 9
wait_for "Command or data: 9"
wait_idle
[ "$(cursor)" = "18,0" ] || fail "while typing the cursor is at $(cursor), not after the 9 on the prompt line"
keys Enter
expect_focus "21,19" "STUDENT30, ANN. T-1, Final: 9 of 100. Total 9.0."
keys Escape
wait_for "*** Main Menu ***"
keys q
wait_for "Save current gradesheet"
keys n
wait_for "EXITED 0"

# ---- NO_COLOR: the colour terminal draws as a monochrome one ----
# Colour attributes as capture-pane -e writes them: 30-38, 40-48, 90-97,
# 100-107 (39 and 49 are the terminal's own colours).
colour='\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9;]*)?m'
for mode in plain NO_COLOR=1 GRADEBOOK_SCREEN_READER=1; do
    start "$([ $mode = plain ] || echo $mode)" ""
    wait_for "Press any key to continue"
    keys Space
    wait_for "*** Main Menu ***"
    keys v
    wait_for "Command or data:"
    wait_idle
    attributes=$(tm capture-pane -p -e -t "$session")
    if [ $mode = plain ]; then
        grep -qE "$colour" <<<"$attributes" || fail "the colour terminal shows no colour without NO_COLOR"
    else
        grep -qE "$colour" <<<"$attributes" && fail "$mode: the pane holds colour attributes"
        grep -qF $'\e[7m' <<<"$attributes" || fail "$mode: the highlight is not in reverse video"
    fi
    keys Escape
    wait_for "*** Main Menu ***"
    keys q  # nothing to save
    wait_for "EXITED 0"
done

# ---- Through a pty: a key that changes nothing sends at most a cursor move ----
python3 "$here/pty_bytes.py" "$binary" || exit 1
echo "screen-reader mode: cursor, spoken lines, no colour and quiet keys hold"
