#!/usr/bin/env bash
# The recovery copy follows every change: entries typed into ALGEBRA, then
# the program killed with SIGKILL (no chance to write anything): the next
# start names ALGEBRA, retrieving RECOVER shows every entry, and the save
# offers ALGEBRA and removes RECOVER.QSH. A burst of 200 typed-ahead keys
# writes the copy a handful of times, not once a key.
# Usage: recovery_kill.sh path/to/gradebook path/to/sample.qsh
set -u
binary=$(realpath "$1")
sample=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
socket="gradebook-recovery-kill-$$"
session=""
source "$here/tmux_helpers.sh"

base=$(mktemp -d)
cd "$base" || exit 1
cleanup() {
    tm kill-server >/dev/null 2>&1
    touch "$base/stop"
    sleep 0.1
    rm -rf "$base"
}
cp "$sample" ALGEBRA.QSH

# Starts the program in session $1 with arguments $2..., past the title
# screen to the main menu.
start() {
    session=$1
    shift
    cat >run-in-pane.sh <<EOF2
TERM=xterm-256color LANG=C.UTF-8 bash -c 'echo \$\$ >gradebook.pid; exec "$binary" $*'
echo "EXITED \$?"
sleep 30
EOF2
    tm -f /dev/null new-session -d -s "$session" -x 80 -y 25 -c "$base" "bash run-in-pane.sh"
    wait_for "Press any key to continue"
    keys Space
    wait_for "*** Main Menu ***"
}

# Five entries typed into empty cells: NC-1 of ADAMS, BAKER and DIAZ
# (CLARK's 8 passed over), EC-1 and Q-1 of ADAMS; each stored by the
# arrow that ends it.
start typing ALGEBRA
keys v
wait_for "Row "
keys C-Home Home End
wait_for "NC-1"
keys 31 Down 32 Down Down 33 Down C-Home Left 34 Left Left 35 Left
wait_for "   35 "
wait_idle
kill -KILL "$(cat gradebook.pid)"
wait_for "EXITED 137"
tm kill-session -t typing
[ -f RECOVER.QSH ] || fail "no RECOVER.QSH after kill -9"

start retrieve
wait_for "RECOVER.QSH has unsaved changes to ALGEBRA ("
keys r
wait_for "Listing of Gradesheet"
keys RECOVER Enter
wait_for "*** Main Menu ***"
keys v
for entry in 31 32 33 34 35; do wait_for "$entry"; done
keys Escape
wait_for "*** Main Menu ***"
keys s
wait_for "gradesheet name: ALGEBRA"
keys Enter
wait_for "overwrite"
keys y
wait_for "saved as ALGEBRA.QSH"
[ -e RECOVER.QSH ] && fail "the save of the retrieved copy left RECOVER.QSH"
for entry in 31 32 33 34 35; do
    grep -q "$entry" ALGEBRA.QSH || fail "ALGEBRA.QSH lacks the entry $entry"
done
keys q
wait_for "EXITED 0"
tm kill-session -t retrieve

# 40 students of 4 letters and Enter, sent at once: the copy is written
# after the burst, not once for each of the 40 changes.
start burst
keys v
wait_for "Row   1 Col   0"
rm -f stop .watching
python3 "$here/count_renames.py" "$base" RECOVER.QSH stop >renames &
watcher=$!
for _ in $(seq 1 100); do [ -e .watching ] && break; sleep 0.05; done
burst=$(for i in $(seq 1 40); do printf 'N%03d\r' "$i"; done)
keys -l "$burst"
wait_for "N040"
wait_idle
touch stop
wait "$watcher"
writes=$(cat renames)
[ "$writes" -ge 1 ] && [ "$writes" -le 8 ] ||
    fail "200 typed-ahead keys wrote the recovery copy $writes times"
grep -q N040 RECOVER.QSH || fail "the copy after the burst lacks its last student"
kill -KILL "$(cat gradebook.pid)"
echo "recovery after kill -9: all checks passed ($writes writes for 200 keys)"
