#!/usr/bin/env bash
# The real program in a detached 80x25 tmux session where the terminal or
# the printer lets it down: a terminal type that cannot move the cursor is
# refused before anything is drawn; a question's highlight is as long after
# resizes as before; an lpr that takes no data ends the job after the wait
# limit, and Esc ends it at once. Usage: reliability.sh path/to/gradebook
set -u
binary=$(realpath "$1")
session="gradebook-reliability-$$"
socket="gradebook-reliability-$$"
source "$(dirname "$0")/tmux_helpers.sh"

work=$(mktemp -d) || exit 1
cleanup() {
    tm kill-server >/dev/null 2>&1
    rm -rf "$work"
}
cd "$work" || exit 1
mkdir bin

# Starts the program with TERM=$1, LANG=C and bin/ first on PATH; its
# standard error goes to err.txt.
start() {
    cat >run-in-pane.sh <<EOS
PATH="$work/bin:\$PATH" TERM=$1 LANG=C bash -c 'echo \$\$ >gradebook.pid; exec "$binary"' 2>err.txt
echo "EXITED \$?"
sleep 60
EOS
    open_pane
}

to_main_menu() {
    wait_for "Press any key to continue"
    keys Space
    wait_for "*** Main Menu ***"
}

# ---- A terminal type without cursor addressing: refused, nothing drawn ----
start dumb
wait_for "EXITED 1"
[ "$(cat err.txt)" = "gradebook: terminal type dumb lacks cursor addressing (cup); set TERM" ] ||
    fail "TERM=dumb: standard error was '$(cat err.txt)'"
[ "$(pane | grep -cv '^$')" = 1 ] || fail "TERM=dumb drew on the terminal"

# ---- A highlighted question, whole after resizes ----
# The highlighted run of row 0: from after its opening attributes to the
# next change of attributes (the pane's trailing blanks kept).
highlighted() { tm capture-pane -p -e -N -t "$session" | head -1 | sed -E 's/^(\x1b\[[0-9;]*m)+//; s/\x1b.*//'; }
question="Remove all students, confirm (y or n)  "
for term in xterm-mono xterm-256color; do
    start "$term"
    to_main_menu
    keys c
    wait_for "Return to main menu"
    keys 1
    wait_for "Remove all students, confirm"
    wait_idle
    [ "$(highlighted)" = "$question" ] || fail "$term: the question is highlighted as '$(highlighted)'"
    for size in "100 30" "70 20"; do
        tm resize-window -t "$session" -x "${size% *}" -y "${size#* }"
        sleep 0.2
        tm resize-window -t "$session" -x 80 -y 25
        sleep 0.2
        wait_idle
        [ "$(highlighted)" = "$question" ] || fail "$term: after ${size/ /x} and back the highlight is '$(highlighted)'"
    done
done

# ---- An lpr that never reads and never ends ----
printf '#!/bin/sh\necho $$ > lpr.pid\nexec sleep 1000\n' >bin/lpr
chmod +x bin/lpr
# Prints the empty gradesheet from the main menu until "Printing" shows.
print_job() {
    rm -f lpr.pid
    keys p
    wait_for "Enter option (1-5)"
    keys 1
    wait_for "Pause between pages"
    keys n
    wait_for "Ready printer and press any key"
    keys Space
    wait_for "Printing"
}
lpr_ended() {
    local pid
    pid=$(cat lpr.pid 2>/dev/null)
    [ -n "$pid" ] || return 1
    for _ in $(seq 1 50); do
        [ -d "/proc/$pid" ] || return 0
        sleep 0.1
    done
    return 1
}
start xterm-mono
to_main_menu
print_job
# The wait limit is 15 s: the menu is back with the reason well within 20 s.
for _ in $(seq 1 20); do
    pane | grep -qF "printer is not ready, please fix. lpr took no data for 15 s" && break
    sleep 1
done
wait_for "Error, printer is not ready, please fix. lpr took no data for 15 s"
lpr_ended || fail "the lpr that took no data still runs"
keys Space
wait_for "*** Main Menu ***"
# Esc while it stalls: cancelled at once.
print_job
keys Escape
wait_for "print job cancelled"
wait_for "*** Main Menu ***"
lpr_ended || fail "the cancelled lpr still runs"
keys q
wait_for "EXITED 0"
echo "reliability: all checks passed"
