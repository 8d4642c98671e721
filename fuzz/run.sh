#!/usr/bin/env bash
# Runs every fuzz target built in a build folder for the same time, side by
# side, each with its own workers. Usage: run.sh BUILD SECONDS WORKERS [TARGET...]
# Each target's corpus grows in BUILD/corpus/NAME, seeded from fuzz/corpus/NAME;
# inputs that fail are kept in BUILD/findings/NAME; the log is BUILD/NAME.log.
# The targets work in a directory of their own, so every path given to them
# is made absolute.
set -u
build=$(cd "$1" && pwd) seconds=$2 workers=$3
shift 3
source_dir=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(reader keys_empty keys_sample import workbook)

for name in "${targets[@]}"; do
    corpus="$build/corpus/$name" findings="$build/findings/$name"
    mkdir -p "$corpus" "$findings"
    cp -n "$source_dir/corpus/$name"/* "$corpus"/ 2>/dev/null
    dictionary=()
    dict=$source_dir/${name%%_*}.dict  # keys_empty and keys_sample share keys.dict
    [ -f "$dict" ] && dictionary=(-dict="$dict")
    "$build/fuzz_$name" "$corpus" -fork="$workers" -ignore_crashes=1 -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -max_len=4096 -artifact_prefix="$findings/" "${dictionary[@]}" \
        >"$build/$name.log" 2>&1 &
done
wait
status=0
for name in "${targets[@]}"; do
    echo "== $name: $(grep -E '^#[0-9]+' "$build/$name.log" | tail -1)"
    found=$(ls "$build/findings/$name" 2>/dev/null | wc -l)
    echo "   inputs that failed: $found (in $build/findings/$name)"
    # The workers' logs are gone: each input is run again for its reason.
    for input in "$build/findings/$name"/*; do
        [ -f "$input" ] || continue
        reason=$("$build/fuzz_$name" -timeout=10 "$input" 2>&1 |
            grep -m1 -E 'fuzz check failed|runtime error|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer: (timeout|out-of-memory))')
        echo "   $(basename "$input"): ${reason:-passes now}"
    done
    [ "$found" -eq 0 ] || status=1
done
exit $status
