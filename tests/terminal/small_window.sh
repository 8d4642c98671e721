#!/usr/bin/env bash
# A window of 80 x 24, as most terminal windows open: the program asks the
# terminal to grow, shows the size notice and waits, comes up once the
# window is 80 x 25, and Esc or q there ends it with status 0 and a line on
# standard error. Usage: small_window.sh path/to/gradebook
set -u
binary=$(realpath "$1")
session="gradebook-small-$$"
socket="gradebook-small-$$"
source "$(dirname "$0")/tmux_helpers.sh"
workdir=$(mktemp -d)
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$workdir"; }
trap cleanup EXIT
cd "$workdir" || exit 1

# Starts the program in a fresh 80x24 pane; the wrapper keeps its pid and
# standard error, and says how it ended.
start_small() {
    cat >run-in-pane.sh <<EOS
saved=\$(stty -g)
TERM=xterm-256color LANG=C.UTF-8 bash -c 'echo \$\$ >gradebook.pid; exec "$binary"' 2>stderr.txt
echo "EXITED \$?"
[ "\$(stty -g)" = "\$saved" ] && echo "TTY MODES RESTORED"
sleep 30
EOS
    stop_server
    rm -f stderr.txt gradebook.pid
    tm -f /dev/null new-session -d -s "$session" -x 80 -y 24 "bash run-in-pane.sh"
    wait_for "the grade book needs a window of 80 x 25; this one is 80 x 24"
    wait_for "(Esc or q ends the program)"
    wait_idle
}

# Made 80 x 25: the title screen, then the program goes on as ever.
start_small
keys Down x  # typed while the window is too small: dropped
tm resize-window -t "$session" -x 80 -y 25
wait_for "G R A D E B O O K"
wait_for "Press any key to continue"
keys Space
wait_for "*** Main Menu ***"
pane | grep -qF "needs a window" && fail "the notice stayed on the main menu"
keys q  # an empty gradesheet quits without a question
wait_for "EXITED 0"
wait_for "TTY MODES RESTORED"
[ -s stderr.txt ] && fail "a start that came up wrote to standard error: $(cat stderr.txt)"

# Esc, and q, leave the notice: status 0, the terminal given back, and a
# line on standard error that says what to do.
for key in Escape q; do
    start_small
    keys "$key"
    wait_for "EXITED 0"
    wait_for "TTY MODES RESTORED"
    grep -qF "gradebook: the window stayed smaller than 80 x 25; make it larger (resize -s 25 80) and start again" \
        stderr.txt || fail "$key: standard error was: $(cat stderr.txt)"
    [ "$(wc -l <stderr.txt)" = 1 ] || fail "$key: more than one line on standard error"
done
echo "small window: all checks passed"
