#!/usr/bin/env bash
# Windows too narrow (79 x 40) or too short (120 x 24), at start and in the
# middle of a session: the size notice shows in place of the screen, the
# keys typed meanwhile are dropped, and once the window is large enough the
# program goes on where it was. Usage: window_sizes.sh path/to/gradebook
set -u
binary=$(realpath "$1")
session="gradebook-sizes-$$"
socket="gradebook-sizes-$$"
source "$(dirname "$0")/tmux_helpers.sh"
workdir=$(mktemp -d)
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$workdir"; }
trap cleanup EXIT
cd "$workdir" || exit 1

cat >run-in-pane.sh <<EOS
TERM=xterm-256color LANG=C.UTF-8 bash -c 'echo \$\$ >gradebook.pid; exec "$binary"' 2>stderr.txt
echo "EXITED \$?"
sleep 30
EOS

# columns rows, then the size each grows to (larger than 80 x 25 in the
# other direction: only the short side must grow).
for size in "79 40 80 40" "120 24 120 25"; do
    read -r cols rows big_cols big_rows <<<"$size"
    stop_server
    rm -f stderr.txt gradebook.pid
    tm -f /dev/null new-session -d -s "$session" -x "$cols" -y "$rows" "bash run-in-pane.sh"
    wait_for "the grade book needs a window of 80 x 25; this one is $cols x $rows"
    wait_for "(Esc or q ends the program)"
    wait_idle
    keys Down x Enter  # dropped: none of them may pass the title screen
    wait_idle
    tm resize-window -t "$session" -x "$big_cols" -y "$big_rows"
    wait_for "Press any key to continue"
    wait_idle
    pane | grep -qF "G R A D E B O O K" || fail "$cols x $rows: a key typed under the notice passed the title"
    keys Space
    wait_for "*** Main Menu ***"

    # The same in the middle of the session: V would open the gradesheet.
    tm resize-window -t "$session" -x "$cols" -y "$rows"
    wait_for "the grade book needs a window of 80 x 25; this one is $cols x $rows"
    pane | grep -qF "Esc or q ends" && fail "$cols x $rows: the start-up line shown in the session"
    pane | grep -qF "Main Menu" && fail "$cols x $rows: the menu drawn behind the notice"
    wait_idle
    keys v V
    wait_idle
    tm resize-window -t "$session" -x "$big_cols" -y "$big_rows"
    wait_for "*** Main Menu ***"
    wait_idle
    pane | grep -qF "needs a window" && fail "$cols x $rows: the notice stayed on the main menu"
    pane | grep -qF "Max-score" && fail "$cols x $rows: a key typed under the notice opened the gradesheet"
    keys q  # an empty gradesheet quits without a question
    wait_for "EXITED 0"
    [ -s stderr.txt ] && fail "$cols x $rows: standard error: $(cat stderr.txt)"
done
echo "window sizes: all checks passed"
