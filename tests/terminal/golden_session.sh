#!/usr/bin/env bash
# A whole term's work through every screen of the real program, in a
# detached 80x25 tmux session: at each checkpoint the whole pane (some with
# its attributes), then the files the session wrote, make one transcript
# that must equal tests/golden/session/transcript.txt. A change of any
# screen text, key or computed figure shows as a diff of that transcript.
# GOLDEN_UPDATE=1 golden_session.sh ... writes the transcript of this run as
# the new golden file instead (check its diff before committing it).
# Only what varies by run is normalised: the print-outs' date and time, and
# the temporary directory's name.
# Usage: golden_session.sh path/to/gradebook path/to/gradebook-csv
set -u
binary=$(realpath "$1")
csv=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
golden=$(realpath "$here/../golden/session/transcript.txt")
fixtures=$(realpath "$here/../fixtures/golden_session")
session="gradebook-golden-$$"
socket="gradebook-golden-$$"
source "$here/tmux_helpers.sh"

# A name of fixed length under /tmp, so that a message naming the directory
# is as long in every run.
work=$(mktemp -d /tmp/gradebook-golden.XXXXXX) || exit 1
# A program still running at a failure gets the hangup of the pane and
# writes its recovery copy: wait for it to end before the directory goes.
cleanup() {
    local pid
    pid=$(cat "$work/gradebook.pid" 2>/dev/null)
    tm kill-server >/dev/null 2>&1
    for _ in $(seq 1 100); do
        [ -n "$pid" ] && [ -d "/proc/$pid" ] || break
        sleep 0.05
    done
    rm -rf "$work"
}
cd "$work" || exit 1
cp "$fixtures"/*.csv .
mkdir nolpr          # the program's PATH: no lpr, so print jobs go to PRN.TXT
transcript="$work/transcript.txt"
: >"$transcript"
count=0

normalise() { sed -e "s|$work|/tmp/gradebook-golden.XXXXXX|g"; }
# The pane is text as the terminal shows it (UTF-8 under C.UTF-8); only the
# Esc of the attribute sequences of capture-pane -e is written as ^[.
visible() { sed -e 's/\x1b/^[/g'; }

# A wait that times out ends the run with the pane as it then was, in the
# transcript's form, and the diff of the transcript so far against as much
# of the golden one, so a changed screen text shows as a diff too.
fail() {
    echo "FAIL: $1"
    printf '==== %02d (the pane when the wait failed)\n' "$((count + 1))" >>"$transcript"
    printf '%s\n' "$(tm capture-pane -p -t "$session" 2>/dev/null)" | visible | normalise >>"$transcript"
    head -n "$(wc -l <"$transcript")" "$golden" 2>/dev/null |
        diff -u --label "golden $golden" --label "this run" - "$transcript"
    exit 1
}

# Starts the program in the pane with TERM=$1 and LANG=$2 and the rest of
# the arguments; the wrapper keeps its pid and shows its exit status.
start() {
    local term=$1 lang=$2
    shift 2
    cat >run-in-pane.sh <<END
unset LC_ALL LC_CTYPE LC_MESSAGES
export TERM=$term LANG=$lang
bash -c 'echo \$\$ >gradebook.pid; PATH="$work/nolpr" exec "$binary" "\$@"' gradebook $*
echo "EXITED \$?"
sleep 60
END
    open_pane_and_wait
}

# Waits (up to WAIT_LOOKS) until row $1 (from 0) reads exactly $2, trailing
# blanks aside.
wait_row() {
    local got
    for _ in $(seq 1 "$WAIT_LOOKS"); do
        got=$(pane | sed -n "$(($1 + 1))p")
        [ "$got" = "$2" ] && return 0
        sleep 0.05
    done
    fail "row $1 is '$got', expected '$2'"
}

# Waits (up to WAIT_LOOKS) until the pane no longer shows $1.
wait_gone() {
    for _ in $(seq 1 "$WAIT_LOOKS"); do
        pane | grep -qF -- "$1" || return 0
        sleep 0.05
    done
    fail "pane still shows: $1"
}

# Waits until the pane shows $2, the program waits for a key and the pane
# reads the same twice in a row; then adds it to the transcript as
# checkpoint $1 (with -e as $3: with its attributes).
snap() {
    local name=$1 text=$2 flags=${3:-} before now
    wait_for "$text"
    wait_idle ended
    before=$(tm capture-pane -p $flags -t "$session")
    for _ in $(seq 1 100); do
        sleep 0.05
        now=$(tm capture-pane -p $flags -t "$session")
        [ "$now" = "$before" ] && break
        before=$now
    done
    count=$((count + 1))
    printf '==== %02d %s%s\n' "$count" "$name" "${flags:+ (attributes)}" >>"$transcript"
    printf '%s\n' "$now" | visible | normalise >>"$transcript"
}

# ---- Colour, UTF-8: the whole term ----
start xterm-256color C.UTF-8
snap "title screen" "Press any key to continue"
keys Space
snap "main menu" "*** Main Menu ***"
keys d
snap "I.D. field option" "Enter option (0, 1 or 2)"
keys 1
wait_for "*** Main Menu ***"
keys e
snap "edit-keys, empty" "F1=Help"
keys F1
snap "edit-keys help" "Edit Key Help"
keys Enter
wait_for "F1=Help"
# Every kind of key prefix: dropped, variable maximum with a drop, optional
# grading thresholds, letter-graded, extra credit, no credit.
keys "HW-" Right Homework Right 10 Right 1 Right 30 Down Home
keys "T-" Right Tests Right V Right 1 Right 45 Down Home
keys "Q-" Right Quizzes Right 10 Right Right 10 Right Right 18 Right 16 Right 14 Right 12 Down Home
keys "L-" Right Labs Right A Right Right 15 Down Home
keys "EC-" Right "*Bonus" Right 5 Right Right 5 Down Home
keys "AT-" Right "#Attendance" Right 1 Down Home
snap "edit-keys, six key prefixes" "1 No-credit-keys           Total % 100.0 (+   5.0 Extra Credit)"
keys ZZ Right
snap "edit-keys, a refused key prefix" "Error, must be one or two letters"
keys Escape
wait_for "Command or data:                                           F1=Help"
keys Escape
snap "main menu after edit-keys" "*** Main Menu ***"
keys l
snap "letter-conversion table" "Letter"
keys Down Down Down Down Right 89 Enter
snap "letter-conversion, B at 89" "89"
keys Escape
wait_for "*** Main Menu ***"
keys n
snap "configuration screen, empty" "Printer Setup - Bar graph"
keys "Algebra 1, period 3" Enter "Fall 2027" Enter
snap "configuration, course and semester" "Fall 2027"
keys Escape
wait_for "*** Main Menu ***"
keys v
snap "gradesheet, empty" "Row   1 Col   0" -e
keys "Zed, Amy" Enter
wait_for "Zed, Amy"
keys Up Left 1043 Down Right "Adams, Ann" Enter
wait_for "Adams, Ann"
keys Up Left 1041 Down Right "Baker, Bo" Enter
wait_for "Baker, Bo"
keys Up Left 1042 Down Right
snap "three students" "1042"
keys Up Up Up M-s
snap "sort question" "Ascending or Descending"
keys a
wait_row 6 " 1041 Adams, Ann             0.0   0.0"
snap "sorted by name" "Row   1 Col   0"
keys Right IC
wait_for "key:"
keys HW-1 Enter
snap "column description question" "description:"
keys "Linear equations" Enter
snap "column HW-1" "Key  HW-1 Total"
keys Right IC
wait_for "key:"
keys HW-2 Enter
wait_for "description:"
keys "Graphs" Enter
wait_for "Graphs"
keys Right IC
wait_for "key:"
keys T-1 Enter
wait_for "description:"
keys "First test" Enter
snap "variable maximum question" "Max-grade:"
keys 50 Enter
wait_for "First test"
keys Right IC
wait_for "key:"
keys Q-1 Enter
wait_for "description:"
keys "Quiz one" Enter
wait_for "Quiz one"
keys Right IC
wait_for "key:"
keys Q-2 Enter
wait_for "description:"
keys "Quiz two" Enter
wait_for "Quiz two"
keys Right IC
wait_for "key:"
keys L-1 Enter
wait_for "description:"
keys "Lab one" Enter
wait_for "Lab one"
keys Right IC
wait_for "key:"
keys EC-1 Enter
wait_for "description:"
keys "Puzzle" Enter
wait_for "Puzzle"
keys Right IC
wait_for "key:"
keys AT-1 Enter
wait_for "description:"
keys "Present" Enter
wait_for "Present"
snap "eight columns" "Present" -e
# Scores column by column (Down stores and goes to the next student).
keys Home Right
wait_for "Row   1 Col   1"
keys "9" Down "7" Down "10" Down Up Up Up Right
keys "8" Down "9" Down "6" Down Up Up Up Right
keys "44" Down "37" Down "48" Down Up Up Up Right
keys "9" Down "8" Down "7" Down Up Up Up Right
keys "8" Down Down Down Up Up Up Right
keys "A" Down "B+" Down "A-" Down Up Up Up Right
keys "4" Down Down "5" Down Up Up Up Right
keys "1" Down "1" Down "1" Down Up Up Up Right
snap "scores typed" "Row   1 Col   9"
keys Home Down Right 8 Enter
snap "replace question" "confirm (y or n)"
keys y
wait_row 1 "Filename:                                                        Row   2 Col   1"
snap "an entry replaced" "Row   2 Col   1"
keys abc Enter
snap "a refused entry" "Press any key"
keys Escape
wait_for "Row   2 Col   1"
# A scale typed on the Scale line, a maximum on the Max-score line of the
# variable column.
keys Up Right Up
wait_for "Row   0 Col   2"
keys "+1" Enter
snap "scale replace question" "Replace '    +0' with '    +1'"
keys y
snap "HW-2 scaled on the Scale line" "    +0    +1    +0"
keys Right Up
keys 60 Enter
wait_for "confirm (y or n)"
keys y
snap "T-1 maximum 60 on the Max-score line" "    10    10    60"
# Zed's EC-1 removed with a blank and Enter.
keys Down Down Down Down Right Right Right Right
wait_for "Row   3 Col   7"
keys Space Enter
snap "remove question" "Replace '     5' with '      '"
keys y
snap "an entry removed" "# of missing grades      0     0     0     0     2     0     2"
keys M-c
snap "calculation off" "calculation-off"
keys Left Left Left 3 Enter
wait_for "confirm (y or n)"
keys y
snap "Q-1 of Zed typed with calculation off" " 1043 Zed, Amy                10     6    48     3"
keys M-c
wait_gone "calculation-off"
snap "calculation on again" "Average                9.0   7.7  43.0   6.7"
keys M-d
wait_row 21 "      # of missing grades      0     0     0     0     2     0     2     0     0"
snap "statistics panel at the bottom" "Standard Deviation"
keys M-d
wait_row 10 "      # of missing grades      0     0     0     0     2     0     2     0     0"
keys / Ba Enter
snap "found Baker" "Row   2 Col   4"
keys Right Right Right Right Right M-s
wait_for "Ascending or Descending"
keys d
wait_row 7 " 1043 Zed, Amy                10     6    48     3          A-           1  50.6"
snap "sorted on Total, descending" "Row   2 Col   9"
keys M-u
snap "undone: the sort" "undone: sort"
keys M-u
snap "undone: Q-1 of Zed" "undone: entry Q-1 of Zed, Amy"
# Alt-N on Zed's empty Q-2: the score needed for a B.
keys Down Right M-n
snap "needed score off a student's entry" "To find a needed score highlight"
keys Escape
wait_gone "To find a needed score"
keys Up M-n
snap "needed score question" "Target (letter grade or Total %):"
keys b Enter
snap "needed score, out of reach" "cannot reach B"
keys M-n
wait_for "Target (letter grade or Total %):"
keys 52 Enter
snap "needed score answer" "for 52"
keys Left Left M-g
snap "bar graph of T-1" "command or scale:"
keys "+5" Enter
snap "T-1 scaled +5 on the bar graph" "present scale:    +5"
keys Escape
snap "grid after the bar graph" "Row   3 Col   3"
keys Right Right Right Right Right Right M-g
wait_for "command or scale:"
keys b Enter
snap "letter boundary question" "New percentage"
keys 50 Enter
snap "B moved to 50 on the Total graph" "B      F- F  F+"
keys Escape
snap "a boundary out of order, a warning on leaving" "no longer sequential"
keys Escape
wait_gone "no longer sequential"
snap "grid after the warning (the table keeps B at 50)" "Row   3 Col   9"
keys F1
snap "gradesheet help" "Gradesheet Help"
keys Enter
wait_for "Row   3 Col   9"
keys Escape
wait_for "*** Main Menu ***"
keys l
snap "letter-conversion table after the bar graph" "Letter"
keys Down Down Down Down Right 88 Enter
wait_row 10 "B               90           88"
keys Escape
wait_for "*** Main Menu ***"
# Names and I.D.s from a class list.
keys i
snap "import menu" "Import names only"
keys 2
snap "import file question" "File name to import:"
keys class.csv Enter
snap "main menu after the import" "*** Main Menu ***"
keys v
snap "imported students" "DIAZ, DEE"
# Alt-I: Q-2 scores by name; Adams's 8 asks the replace question.
keys Right Right Right Right Right M-i
snap "score import menu" "Import scores/grades by name"
keys 1
wait_for "File name to import:"
keys quiz.csv Enter
snap "score import, column question" "Is this correct (y or n):"
keys y
snap "score import, replace question" "(y or n, Esc stops)"
keys y
snap "scores imported" "imported"
# Print jobs: Alt-P on the Q-2 column, then on Zed's name.
keys M-p
snap "column print, I.D. or name" "Enter option (1-3)"
keys 3
snap "pause question" "Pause between pages (y or n)"
keys n
snap "ready printer" "Ready printer and press any key"
keys Space
snap "column printed" "printed to PRN.TXT"
keys Home Up Up M-p
wait_for "Pause between pages (y or n)"
keys n
wait_for "Ready printer and press any key"
keys Space
snap "Zed's summary printed" "printed to PRN.TXT"
keys Escape
wait_for "*** Main Menu ***"
keys p
snap "print menu" "Print entire Gradesheet using default printer settings."
keys 1
wait_for "Enter option (1-3)"
keys 3
wait_for "Pause between pages (y or n)"
keys n
wait_for "Ready printer and press any key"
keys Space
snap "gradesheet printed" "printed to PRN.TXT"
keys p
wait_for "Print entire Gradesheet using default printer settings."
keys 3
wait_for "Pause between pages (y or n)"
keys n
wait_for "Ready printer and press any key"
keys Space
wait_for "printed to PRN.TXT"
# Save, clear, retrieve, a change, the second save (the backup), quit.
keys s
snap "save question" "gradesheet name:"
keys ALGEBRA Enter
snap "saved" "saved as ALGEBRA.QSH"
keys c
snap "clear menu, no save question just after the save" "Clear entire gradesheet (clears everything)"
keys 3
snap "clear, confirm" "Clear entire gradesheet, confirm (y or n)"
keys y
snap "main menu after clearing" "*** Main Menu ***"
keys v
snap "cleared gradesheet" "Row   1 Col   0"
keys Escape
wait_for "*** Main Menu ***"
keys r
snap "retrieve listing" "Listing of Gradesheet"
keys ALGEBRA Enter
wait_for "*** Main Menu ***"
keys v
snap "retrieved gradesheet" "DIAZ, DEE" -e
keys Down Right 5 Enter
wait_for "Average                8.0   7.7"
keys Escape
wait_for "*** Main Menu ***"
keys s
snap "second save, the name offered" "gradesheet name: ALGEBRA"
keys Enter
snap "overwrite question" "overwrite (y or n)"
keys y
snap "saved with a backup" "(backup ALGEBRA.BAK)"
keys q
wait_for "EXITED 0"

# ---- Monochrome, ASCII: the saved gradesheet at start-up ----
start xterm-mono C ALGEBRA
snap "title screen, monochrome" "Press any key to continue"
keys Space
wait_for "*** Main Menu ***"
keys v
snap "retrieved at start-up, monochrome" "DIAZ, DEE" -e
keys M-g
snap "bar graph, ASCII" "command or scale:"
keys Escape
wait_for "DIAZ, DEE"
keys Escape
wait_for "*** Main Menu ***"
keys q
wait_for "EXITED 0"

# ---- The files the session wrote ----
# cat -A shows every byte: line ends as $, CR as ^M, form feeds as ^L, the
# gradesheet's length bytes and runs of blanks in ^ and M- notation.
dump() {
    printf '==== file %s\n' "$1" >>"$transcript"
    cat -A | normalise >>"$transcript"
}
printf '==== files in the directory\n' >>"$transcript"
LC_ALL=C ls -1 | grep -vxF -e class.csv -e quiz.csv -e nolpr -e run-in-pane.sh \
    -e gradebook.pid -e transcript.txt >>"$transcript"
dump ALGEBRA.QSH <ALGEBRA.QSH
dump ALGEBRA.BAK <ALGEBRA.BAK
# The history: its time and with it each line's chain hash vary by run.
sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2} /YYYY-MM-DD HH:MM /; s/ [0-9a-f]{8}$/ HASH/' ALGEBRA.LOG |
    dump "ALGEBRA.LOG (time and hash normalised)"
sed -E 's|Date: [0-9]+/[0-9]+/[0-9]+   Time: [0-9]+:[0-9]+|Date: M/D/YYYY   Time: H:M|' PRN.TXT |
    dump "PRN.TXT (date and time normalised)"
"$csv" --descriptions --statistics ALGEBRA | dump "gradebook-csv --descriptions --statistics ALGEBRA"

if [ "${GOLDEN_UPDATE:-}" = 1 ]; then
    mkdir -p "$(dirname "$golden")"
    cp "$transcript" "$golden"
    echo "golden session: $golden written ($count checkpoints)"
    exit 0
fi
if ! diff -u --label "golden $golden" --label "this run" "$golden" "$transcript"; then
    echo "FAIL: the session differs from the golden transcript (see the diff above);"
    echo "if the change is intended, run again with GOLDEN_UPDATE=1 and commit the new transcript"
    exit 1
fi
echo "golden session: $count checkpoints and the files as in the golden transcript"
