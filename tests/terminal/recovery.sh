#!/usr/bin/env bash
# The recovery copy in a real terminal: the program ended from outside (tmux
# kill-session, SIGTERM, Ctrl-C, a terminal that goes away) with unsaved
# changes leaves RECOVER.QSH, byte for byte what a save of the same
# gradesheet writes; without changes it writes nothing; an earlier
# RECOVER.QSH becomes RECOVER.BAK. Usage: recovery.sh path/to/gradebook
set -u
binary=$(realpath "$1")
socket="gradebook-recovery-$$"
session=""
source "$(dirname "$0")/tmux_helpers.sh"

# Starts the program in a new session $1 in directory $2 and goes on to the
# gradesheet; with $3 = nohup it starts with SIGHUP ignored, with $3 = menu
# it stops at the main menu. The wrapper keeps the pid, then writes the
# exit status and whether the tty modes are as before into files.
start() {
    session=$1
    cat >"$2/run-in-pane.sh" <<EOF
# A trap, unlike an ignored signal, is not passed on: Ctrl-C reaches the
# program and the wrapper lives on to write what happened.
trap true INT
[ "${3:-}" = nohup ] && trap '' HUP
saved=\$(stty -g)
TERM=xterm-256color LANG=C.UTF-8 bash -c 'echo \$\$ >gradebook.pid; exec "$binary"'
echo \$? >status
[ "\$(stty -g 2>/dev/null)" = "\$saved" ] && echo restored >tty
echo "EXITED \$(cat status)"
sleep 30
EOF
    rm -f "$2/status" "$2/tty" "$2/gradebook.pid"
    tm -f /dev/null new-session -d -s "$session" -x 80 -y 25 -c "$2" "bash run-in-pane.sh"
    wait_for "Press any key to continue"
    keys Space
    wait_for "*** Main Menu ***"
    [ "${3:-}" = menu ] && return
    keys v
    wait_for "Row   1 Col   0"
}

# Two students typed on the new-student line.
type_class() {
    keys ADAMS Enter
    wait_for "Row   2 Col   0"
    keys BAKER Enter
    wait_for "Row   3 Col   0"
}

# Waits (up to 10 s) until the program of directory $1 has ended.
wait_ended() {
    local pid
    pid=$(cat "$1/gradebook.pid")
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    fail "the program did not end"
}

expect_status() {
    [ "$(cat "$1/status" 2>/dev/null)" = "$2" ] || fail "exit status $(cat "$1/status" 2>/dev/null), expected $2"
    [ -f "$1/tty" ] || fail "the tty modes were not restored"
}

base=$(mktemp -d)
hangup=$base/hangup term=$base/term saved=$base/saved
mkdir "$hangup" "$term" "$saved"

# The reference: the same class saved with S as CLASS.QSH.
# Without a recovery copy the main menu names none.
start saved "$saved" menu
pane | grep -qF "RECOVER" && fail "the main menu names a recovery copy where there is none"
keys v
wait_for "Row   1 Col   0"
type_class
keys Escape
wait_for "*** Main Menu ***"
keys s
wait_for "gradesheet name:"
keys CLASS Enter
wait_for "*** Main Menu ***"
quit_unsaved
[ -f "$saved/CLASS.QSH" ] || fail "S did not save CLASS.QSH"
reference=$base/reference.qsh
cp "$saved/CLASS.QSH" "$reference"
tm kill-session -t saved

# Closing the terminal (SIGHUP) with unsaved students.
start hangup "$hangup"
type_class
tm kill-session -t hangup
wait_ended "$hangup"
cmp -s "$hangup/RECOVER.QSH" "$reference" || fail "after kill-session RECOVER.QSH is not the saved gradesheet"
[ -e "$hangup/RECOVER.BAK" ] && fail "RECOVER.BAK made without an earlier RECOVER.QSH"

# The next start names the copy on the main menu; it retrieves as RECOVER
# from the listing.
# Retrieved, the copy counts as unsaved: the quit asks, and its n removes
# the copy.
cp "$hangup/RECOVER.QSH" "$base/first-copy"
start retrieve "$hangup" menu
wait_for "RECOVER.QSH has a new gradesheet ("
wait_for "): retrieve RECOVER"
keys r
wait_for "Listing of Gradesheet"
wait_for "RECOVER"
keys RECOVER Enter
wait_for "*** Main Menu ***"
keys v
wait_for "ADAMS"
wait_for "BAKER"
keys Escape
wait_for "*** Main Menu ***"
keys q
wait_for "Save current gradesheet"
keys n
wait_for "EXITED 0"
[ -e "$hangup/RECOVER.QSH" ] && fail "the quit that answered n left the retrieved RECOVER.QSH"
tm kill-session -t retrieve
cp "$base/first-copy" "$hangup/RECOVER.QSH"

# SIGTERM: the earlier copy becomes RECOVER.BAK, the new one holds the
# sheet with its third student.
start term "$hangup"
type_class
keys CLARK Enter
wait_for "Row   4 Col   0"
kill -TERM "$(cat "$hangup/gradebook.pid")"
wait_for "EXITED 143"
expect_status "$hangup" 143
# The line on standard error names the copy's full path (joined where the
# pane wrapped it).
for _ in $(seq 1 100); do
    tm capture-pane -p -J -t term | grep -qF "the unsaved gradesheet was written to $hangup/RECOVER.QSH" && break
    sleep 0.05
done
tm capture-pane -p -J -t term | grep -qF "the unsaved gradesheet was written to $hangup/RECOVER.QSH" ||
    fail "standard error does not name $hangup/RECOVER.QSH"
cmp -s "$hangup/RECOVER.BAK" "$base/first-copy" || fail "RECOVER.BAK is not the earlier RECOVER.QSH"
grep -q CLARK "$hangup/RECOVER.QSH" || fail "RECOVER.QSH lacks the third student"
tm kill-session -t term

# Ctrl-C.
start interrupt "$term"
type_class
keys C-c
wait_for "EXITED 130"
expect_status "$term" 130
cmp -s "$term/RECOVER.QSH" "$reference" || fail "after Ctrl-C RECOVER.QSH is not the saved gradesheet"
tm kill-session -t interrupt

# A key prefix typed on the edit-keys screen, the screen still open: the
# change counts, and the copy holds it.
rm -f "$term"/RECOVER.*
start keys "$term"
keys Escape
wait_for "*** Main Menu ***"
keys e
wait_for "Optional grading"
keys HW- Right Homework Right 10 Enter
wait_for "Homework"
kill -TERM "$(cat "$term/gradebook.pid")"
wait_for "EXITED 143"
grep -q Homework "$term/RECOVER.QSH" || fail "RECOVER.QSH lacks the key prefix of the open edit-keys screen"
tm kill-session -t keys

# Unchanged: a fresh gradesheet, and one saved after its last change.
rm -f "$term"/RECOVER.*
start fresh "$term"
kill -TERM "$(cat "$term/gradebook.pid")"
wait_for "EXITED 143"
expect_status "$term" 143
tm kill-session -t fresh
start resaved "$saved"
keys Escape
wait_for "*** Main Menu ***"
keys r
wait_for "Listing of Gradesheet"
keys CLASS Enter
wait_for "*** Main Menu ***"
keys v
wait_for "Row   3 Col   0"
keys DAVIS Enter
wait_for "DAVIS"
keys Escape
wait_for "*** Main Menu ***"
keys s
wait_for "gradesheet name: CLASS"
keys Enter
wait_for "overwrite"
keys y
wait_for "*** Main Menu ***"
kill -TERM "$(cat "$saved/gradebook.pid")"
wait_for "EXITED 143"
tm kill-session -t resaved
for dir in "$term" "$saved"; do
    [ -e "$dir/RECOVER.QSH" ] && fail "an unchanged gradesheet wrote $dir/RECOVER.QSH"
done

# The terminal goes away while SIGHUP is ignored: the failing reads end
# the program, which still writes the copy.
rm -f "$term"/RECOVER.*
start gone "$term" nohup
type_class
tm kill-session -t gone
wait_ended "$term"
[ "$(cat "$term/status" 2>/dev/null)" = 1 ] || fail "exit status $(cat "$term/status" 2>/dev/null) after the terminal went away, expected 1"
cmp -s "$term/RECOVER.QSH" "$reference" || fail "after the terminal went away RECOVER.QSH is not the saved gradesheet"

rm -rf "$base"
echo "recovery copy: all checks passed"
