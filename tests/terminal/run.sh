#!/usr/bin/env bash
# Drives the real program in a detached 80x25 tmux session and compares what
# the pane shows at each stage. Usage: run.sh path/to/gradebook
set -u
binary=$1
session="gradebook-test-$$"
socket="gradebook-test-$$"
tm() { tmux -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; }
trap cleanup EXIT

fail() {
    echo "FAIL: $1"
    echo "---- pane ----"
    tm capture-pane -p -t "$session" 2>/dev/null
    exit 1
}

# Waits (up to 5 s) until the pane shows the text.
wait_for() {
    for _ in $(seq 1 100); do
        tm capture-pane -p -t "$session" 2>/dev/null | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "pane never showed: $1"
}

row() { tm capture-pane -p -t "$session" | sed -n "$(($1 + 1))p"; }

expect_row() {
    local got
    got=$(row "$1")
    [ "$got" = "$2" ] || fail "row $1 is '$got', expected '$2'"
}

cd "$(mktemp -d)" || exit 1
tm -f /dev/null new-session -d -s "$session" -x 80 -y 25 "TERM=xterm-256color LANG=C.UTF-8 $binary; echo EXITED \$?; sleep 30"

wait_for "Press any key to continue"
wait_for "G R A D E B O O K"
tm send-keys -t "$session" Space
wait_for "*** Main Menu ***"
tm send-keys -t "$session" v
wait_for "Row   1 Col   0"
expect_row 2 "                 Key Total Est.  Lettr"
expect_row 3 "           Max-score Point Total Grade"
expect_row 4 "Name       Scale        +0 Point"
expect_row 7 "# of missing grades"
# Colours: the cursor's name on light grey, the rest of the screen on blue.
colours=$(tm capture-pane -e -p -t "$session" | sed -n 7p)
case "$colours" in *"[47m"*"[44m"*) ;; *) fail "row 6 is not drawn highlighted then normal: $(printf '%s' "$colours" | cat -v)" ;; esac
tm send-keys -t "$session" Down Down
wait_for "Row   3 Col   0"
tm send-keys -t "$session" F1
wait_for "Gradesheet Help"
tm send-keys -t "$session" Enter
wait_for "Row   3 Col   0"
tm send-keys -t "$session" Escape
wait_for "*** Main Menu ***"
tm send-keys -t "$session" q
wait_for "EXITED 0"

# Too small a terminal: a message and status 1, the terminal untouched.
tm resize-window -t "$session" -x 70 -y 20 2>/dev/null
tm respawn-pane -k -t "$session" "$binary; echo EXITED \$?; sleep 30"
wait_for "EXITED 1"
wait_for "needs a terminal of at least 80 columns by 25 rows"
echo "terminal session: all checks passed"
