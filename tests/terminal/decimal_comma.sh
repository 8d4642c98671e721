#!/usr/bin/env bash
# A teacher whose locale writes numbers with a decimal comma (de_DE) still
# sees, and stores, figures with a point: Alt-N's answer "999.9", never
# "999,9". Skipped (77) where the locale cannot be made.
# Usage: decimal_comma.sh path/to/gradebook path/to/sample.qsh
set -u
binary=$(realpath "$1")
sample=$(realpath "$2")
session="gradebook-comma-$$"
socket="gradebook-comma-$$"
source "$(dirname "$0")/tmux_helpers.sh"
workdir=$(mktemp -d)
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$workdir"; }
trap cleanup EXIT
cd "$workdir" || exit 1

mkdir locales
localedef -i de_DE -f UTF-8 locales/de_DE.UTF-8 >/dev/null 2>&1 || { echo "no de_DE locale here"; exit 77; }
cp "$sample" SAMPLE.QSH
cat >run-in-pane.sh <<EOS
echo \$\$ >gradebook.pid
TERM=xterm-256color LOCPATH="$workdir/locales" LC_ALL=de_DE.UTF-8 exec "$binary" SAMPLE
EOS
tm -f /dev/null new-session -d -s "$session" -x 80 -y 25 "bash run-in-pane.sh"
wait_for "Press any key to continue"
keys Space
wait_for "*** Main Menu ***"
keys v
wait_for "CLARK, CY"
wait_idle
keys Home Down Right  # a student's HW-1, where no entry reaches a Total of 30
wait_idle
keys M-n
wait_idle
keys 30 Enter
wait_for "cannot reach 30 on HW-1"
line=$(pane | sed -n 2p)
case "$line" in
    *"999.9"*) ;;
    *) fail "the answer is not written with a point: $line" ;;
esac
echo "decimal comma: all checks passed"
