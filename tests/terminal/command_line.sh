#!/usr/bin/env bash
# The grade book's command line: --help, --version and a wrong command line
# without any terminal, then `gradebook FILE` in a detached 80x25 tmux
# session (an upper-case file, a listed lower-case file named with its
# extension, a missing file, a name the retrieve refuses).
# Usage: command_line.sh path/to/gradebook path/to/sample.qsh
set -u
binary=$(realpath "$1")
sample=$(realpath "$2")
session="gradebook-args-$$"
socket="gradebook-args-$$"
source "$(dirname "$0")/tmux_helpers.sh"

cd "$(mktemp -d)" || exit 1

# ---- No terminal: standard input, output and error are files ----
expect_status() {
    local want=$1
    shift
    env -u TERM "$binary" "$@" </dev/null >out.txt 2>err.txt
    local got=$?
    [ "$got" = "$want" ] || fail "gradebook $* exited $got, expected $want"
}
expect_status 0 --version
[ "$(cat out.txt)" = "gradebook 1.0.0" ] || fail "--version printed '$(cat out.txt)'"
[ -s err.txt ] && fail "--version wrote to standard error"
for help in --help -h; do
    expect_status 0 "$help"
    head -1 out.txt | grep -qx "Usage: gradebook \[FILE\]" || fail "$help printed no usage"
    grep -q "^  --version" out.txt || fail "$help lists no --version"
done
for wrong in "--bogus" "-x" "ONE TWO"; do
    # shellcheck disable=SC2086 # "ONE TWO" is two arguments
    expect_status 2 $wrong
    [ -s out.txt ] && fail "gradebook $wrong wrote to standard output"
    head -1 err.txt | grep -q "^gradebook: " || fail "gradebook $wrong: no problem on standard error"
    grep -qx "Usage: gradebook \[FILE\]" err.txt || fail "gradebook $wrong: no usage on standard error"
done

# ---- gradebook FILE in a terminal ----
cp "$sample" ALGEBRA.QSH
cp "$sample" biology.qsh

# Starts the program on the arguments, then goes past the title screen.
start_on() {
    local command="$binary $*; echo EXITED \$?; sleep 30"
    if tm has-session -t "$session" 2>/dev/null; then
        tm respawn-pane -k -t "$session" "$command"
    else
        tm -f /dev/null new-session -d -s "$session" -x 80 -y 25 "$command"
    fi
    wait_for "Press any key to continue"
    keys Space
}

# The main menu after a retrieve, then the gradesheet it holds.
expect_retrieved() {
    wait_for "*** Main Menu ***"
    keys v
    wait_for "Filename: $1"
    wait_for "12345678901 ADAMS, ANN"
    keys Escape
    wait_for "*** Main Menu ***"
    quit_unsaved
}

# A refused name: the retrieve's listing and message, then the main menu
# and an empty gradesheet.
expect_refused() {
    wait_for "Retrieve gradesheet"
    wait_for "$1"
    keys Space
    wait_for "*** Main Menu ***"
    keys v
    wait_for "Row   1 Col   0"
    pane | grep -qF "ADAMS" && fail "a refused file left students on the gradesheet"
    keys Escape
    wait_for "*** Main Menu ***"
    keys q
    wait_for "EXITED 0"
}

start_on ALGEBRA
expect_retrieved ALGEBRA
start_on Biology.Qsh
expect_retrieved BIOLOGY
start_on MISSING
expect_refused "unable to open file"
start_on bad.name.x
expect_refused "8 characters max for the name"
echo "command line: all checks passed"
