#!/usr/bin/env bash
# Drives the real program in a detached 80x25 tmux session and compares what
# the pane shows at each stage: the keys as a terminal sends them, the
# drawing in colour, monochrome and ASCII, and the terminal given back after
# a hangup. Usage: run.sh path/to/gradebook
set -u
binary=$1
session="gradebook-test-$$"
socket="gradebook-test-$$"
source "$(dirname "$0")/tmux_helpers.sh"

row() { pane | sed -n "$(($1 + 1))p"; }

# Waits (up to WAIT_LOOKS) until row $1 reads exactly $2 (trailing blanks aside).
wait_row() {
    local got
    for _ in $(seq 1 "$WAIT_LOOKS"); do
        got=$(row "$1")
        [ "$got" = "$2" ] && return 0
        sleep 0.05
    done
    fail "row $1 is '$got', expected '$2'"
}

# Starts the program in the pane with TERM=$1 and LANG=$2. The wrapper keeps
# the program's pid, and after it ends says whether the terminal modes are
# what they were before it started.
start() {
    cat >run-in-pane.sh <<EOF
saved=\$(stty -g)
TERM=$1 LANG=$2 bash -c 'echo \$\$ >gradebook.pid; exec "$binary"'
echo "EXITED \$?"
[ "\$(stty -g)" = "\$saved" ] && echo "TTY MODES RESTORED"
sleep 30
EOF
    open_pane
}

# Waits (up to WAIT_LOOKS) until the pane reads exactly $1.
wait_pane() {
    for _ in $(seq 1 "$WAIT_LOOKS"); do
        [ "$(pane)" = "$1" ] && return 0
        sleep 0.05
    done
    fail "$2"
}

# A key sequence no key table names: read whole and dropped, a key that
# changes nothing.
no_op_key() { tm send-keys -t "$session" -H 1b 5b 31 3b 39 43; }

# Resizes that end at 80x25 with no key between, to 80x10 and back and
# through a storm of random sizes: after the next key the pane is what it
# was ($1 names the screen).
resizes_repaint() {
    local before
    wait_idle
    before=$(pane)
    tm resize-window -t "$session" -x 80 -y 10
    tm resize-window -t "$session" -x 80 -y 25
    no_op_key
    wait_pane "$before" "$1: after 80x10 and back the pane is not what it was"
    for _ in $(seq 1 150); do
        tm resize-window -t "$session" -x $((20 + RANDOM % 140)) -y $((3 + RANDOM % 50))
    done
    tm resize-window -t "$session" -x 80 -y 25
    no_op_key
    wait_pane "$before" "$1: after a storm of sizes the pane is not what it was"
}

# From the title screen through the main menu to the empty gradesheet.
to_gradesheet() {
    wait_for "Press any key to continue"
    keys Space
    wait_for "*** Main Menu ***"
    keys v
    wait_for "Row   1 Col   0"
}

cd "$(mktemp -d)" || exit 1
printf '"SMITH, JOHN"\n"\303\205BERG, ZO\303\213"\n' > class.csv

# ---- Colour, UTF-8 ----
start xterm-256color C.UTF-8
wait_for "G R A D E B O O K"
wait_for "▒▒▒▒▒▒▒▒"
to_gradesheet
wait_row 2 "                 Key Total Est.  Lettr"
wait_row 3 "           Max-score Point Total Grade"
wait_row 4 "Name       Scale        +0 Point"
wait_row 7 "# of missing grades"
# Colours: the cursor's name on light grey, the rest of the screen on blue.
colours=$(tm capture-pane -e -p -t "$session" | sed -n 7p)
case "$colours" in *"[47m"*"[44m"*) ;; *) fail "row 6 is not drawn highlighted then normal: $(printf '%s' "$colours" | cat -v)" ;; esac

# Backspace as 127 and as ^H; an accented letter typed as its plain letter.
keys "Zoëx" BSpace Enter
wait_row 6 "Zoe                    0.0   0.0"
keys "Bobx" C-h Enter
wait_row 7 "Bob                    0.0   0.0"
# Keypad Enter and the keypad's characters in application mode.
keys Cy KP1 KP2 KP. KP5 KP+ KP- KP\* KP/ KP7 KP0 KPEnter
wait_row 8 "Cy12.5+-*/70           0.0   0.0"
wait_for "Row   4 Col   0"
# A sequence no key table names is read whole and dropped: no main menu, no
# stray text.
tm send-keys -t "$session" -H 1b 5b 31 3b 39 43
# Alt with a key that is no letter is dropped with its Esc; Ctrl-S does not
# stop the output, nor Ctrl-\ end the program.
keys M-Enter M-1 M-BSpace M-Up C-s 'C-\'
keys Dee Enter
wait_row 9 "Dee                    0.0   0.0"
pane | grep -qF "Main Menu" && fail "an unknown sequence reached the main menu"
# Esc + letter is ALT-letter in either case: ALT-D moves the statistics.
keys M-d
wait_row 21 "# of missing grades      0     0     4"
keys M-D
wait_row 11 "# of missing grades      0     0     4"
# Ctrl-Right / Ctrl-Left: a screen of columns right, then back.
keys C-Right
wait_for "Row   5 Col   3"
keys C-Left
wait_for "Row   5 Col   0"
# Del on a name asks before deleting the student.
keys Up DC
wait_for "Delete student: Dee"
keys n
wait_for "Row   4 Col   0"
keys F1
wait_for "Gradesheet Help"
keys Enter
wait_for "Row   4 Col   0"
resizes_repaint "the grid"
# A window too small for the screen: one notice, keys do nothing, and the
# screen as it was once the window is large enough again.
wait_idle
grid=$(pane)
tm resize-window -t "$session" -x 70 -y 20
wait_for "the grade book needs a window of 80 x 25; this one is 70 x 20"
[ "$(pane | grep -c .)" = 1 ] || fail "the small window shows more than the notice"
keys Down Down
tm resize-window -t "$session" -x 50 -y 20
wait_for "this one is 50 x 20"
wait_for "the grade book needs a window of 80 x 25;"
wait_idle
tm resize-window -t "$session" -x 80 -y 25
wait_pane "$grid" "after the small window the grid is not as it was (or a key typed then acted)"
# A larger window keeps the screen at its top left.
tm resize-window -t "$session" -x 100 -y 30
no_op_key
wait_pane "$(printf '%s\n\n\n\n\n' "$grid")" "a larger window does not keep the screen at its top left"
tm resize-window -t "$session" -x 80 -y 25
keys Escape
wait_for "*** Main Menu ***"
keys e
wait_for "F1=Help"
resizes_repaint "the edit-keys screen"
keys Escape
wait_for "*** Main Menu ***"
keys n
wait_for "Printer Setup - Grade sheet"
resizes_repaint "the configuration screen"
keys Escape
wait_for "*** Main Menu ***"
# Import of a class list as a spreadsheet writes it (UTF-8, accented
# letters): the new students after the last one.
keys i
wait_for "Import names only"
keys 1
wait_for "File name to import:"
keys "class.csv" Enter
wait_for "*** Main Menu ***"
keys v
wait_row 10 "SMITH, JOHN            0.0   0.0"
wait_row 11 "ABERG, ZOE             0.0   0.0"
keys Escape
wait_for "*** Main Menu ***"
quit_unsaved
wait_for "TTY MODES RESTORED"

# ---- Monochrome, ASCII ----
# xterm-mono names neither F1 as tmux sends it nor the Ctrl-arrows: the
# common sequences still work, and the shade characters have stand-ins.
start xterm-mono C
wait_for "G R A D E B O O K"
wait_for "##########"
pane | grep -qF "▒" && fail "a UTF-8 shade character reached an ASCII terminal"
to_gradesheet
reverse=$(tm capture-pane -e -p -t "$session" | sed -n 7p)
case "$reverse" in *"[7m"*) ;; *) fail "row 6 is not drawn in reverse video: $(printf '%s' "$reverse" | cat -v)" ;; esac
keys "Zoë" Enter
wait_row 6 "Zoe                    0.0   0.0"
keys C-Right
wait_for "Row   2 Col   3"
keys Home
wait_for "Row   2 Col   0"
keys F1
wait_for "Gradesheet Help"
keys Enter
wait_for "Row   2 Col   0"

# ---- Hangup ----
# SIGHUP while the program waits for a key: the terminal is given back (the
# alternate screen and keypad mode left, the tty modes as before).
kill -HUP "$(cat gradebook.pid)"
wait_for "EXITED 129"
wait_for "TTY MODES RESTORED"
flags=$(tm display-message -p -t "$session" '#{alternate_on}#{keypad_flag}#{keypad_cursor_flag}')
[ "$flags" = "000" ] || fail "after the hangup the pane still has alternate screen/keypad flags $flags"

# Too small a terminal at start-up: tests/terminal/small_window.sh.
echo "terminal session: all checks passed"
