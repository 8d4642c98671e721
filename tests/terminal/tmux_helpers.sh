# Shared by the real-terminal scripts, which set socket and session first:
# the tmux server of the script, the pane's text, waiting for it, keys.
tm() { tmux -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; }
trap cleanup EXIT

# No trap runs when the script is killed (ctest's timeout): a guard outside
# the script's process group and tree, holding none of its output, removes
# the server once the script's process is gone, however it ended.
start_server_guard() {
    local started
    started=$(cut -d' ' -f22 "/proc/$$/stat")
    (setsid bash -c 'while [ "$(cut -d" " -f22 "/proc/$1/stat" 2>/dev/null)" = "$2" ]; do sleep 0.5; done
                     tmux -L "$3" kill-server' guard "$$" "$started" "$socket" </dev/null >/dev/null 2>&1 &)
}
start_server_guard

fail() {
    echo "FAIL: $1"
    echo "---- pane ----"
    tm capture-pane -p -t "$session" 2>/dev/null
    exit 1
}

pane() { tm capture-pane -p -t "$session"; }

# How many 0.05 s looks a wait takes before it fails: 20 s, so that a
# machine loaded by a parallel test run never fails a wait that succeeds
# at once on a quiet one.
WAIT_LOOKS=400

# Waits (up to WAIT_LOOKS) until the pane shows the text.
wait_for() {
    for _ in $(seq 1 "$WAIT_LOOKS"); do
        pane 2>/dev/null | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "pane never showed: $1"
}

keys() { tm send-keys -t "$session" "$@"; }

# Runs run-in-pane.sh in the script's 80x25 pane: the pane of the session
# started anew, or a new session.
open_pane() {
    if tm has-session -t "$session" 2>/dev/null; then
        tm respawn-pane -k -t "$session" "bash run-in-pane.sh"
    else
        tm -f /dev/null new-session -d -s "$session" -x 80 -y 25 "bash run-in-pane.sh"
    fi
}

# open_pane, then waits until the program in it has written gradebook.pid.
open_pane_and_wait() {
    rm -f gradebook.pid
    open_pane
    for _ in $(seq 1 "$WAIT_LOOKS"); do
        [ -s gradebook.pid ] && return 0
        sleep 0.05
    done
    fail "the program did not start"
}

# Ends the script's tmux server and waits until it no longer answers, so a
# new-session right after starts a server of its own rather than joining
# the one on its way out (whose end would take the new session with it).
stop_server() {
    tm kill-server >/dev/null 2>&1
    for _ in $(seq 1 "$WAIT_LOOKS"); do
        tm list-sessions >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    fail "the tmux server did not end"
}

# From the main menu: quit, not saving the gradesheet (the question comes
# only when it changed); the wrapper in the pane then shows the exit status.
quit_unsaved() {
    keys q
    for _ in $(seq 1 "$WAIT_LOOKS"); do
        pane | grep -qF "EXITED 0" && return 0
        if pane | grep -qF "Save current gradesheet"; then
            keys n
            wait_for "EXITED 0"
            return 0
        fi
        sleep 0.05
    done
    fail "the program did not quit"
}

# Waits (up to WAIT_LOOKS) until the program whose pid is in gradebook.pid waits
# for a key with nothing left to read (blocked in poll, which returns at
# once while input waits): every key sent before has been read. A kernel
# that hides where a process waits leaves its state, asleep. With "ended"
# as $1 a program that has ended counts as waiting too.
wait_idle() {
    local pid wchan
    pid=$(cat gradebook.pid)
    for _ in $(seq 1 "$WAIT_LOOKS"); do
        [ "${1:-}" = ended ] && [ ! -d "/proc/$pid" ] && return 0
        wchan=$(cat "/proc/$pid/wchan" 2>/dev/null)
        case "$wchan" in
            *poll*) return 0 ;;
            0 | "") [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" = S ] && return 0 ;;
        esac
        sleep 0.05
    done
    fail "the program never waited for a key"
}
