#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer + UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs them:
#   tools/fuzz.sh replay         every seed and every regression input once, deterministically
#                                (what CI runs); fails on any crash, hang or sanitizer report
#   tools/fuzz.sh SECONDS [HARNESS...]
#                                fuzzes the harnesses (all four, or those named: StateChunk,
#                                SlotSnapshot, PresetFile, PresetName) side by side, each
#                                single-process, for SECONDS each; new inputs go to
#                                build-fuzz/corpus/, findings to build-fuzz/findings/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
fuzz="$root/tests/fuzz"
mode="${1:?usage: tools/fuzz.sh replay | SECONDS [HARNESS...]}"

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
CC="${CC:-clang-14}" CXX="${CXX:-clang++-14}" \
    cmake -S "$fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

# Sanitizer reports abort; symbolized stacks when llvm-symbolizer is there.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if symbolizer="$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer)"; then
    export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi

harnesses=(StateChunk:state SlotSnapshot:slot PresetFile:preset PresetName:name)

# Names are short: a file name holds at most 255 bytes and a path a few of them.
dictionary() { if [ "$1" = name ]; then echo "$fuzz/names.dict"; else echo "$fuzz/ryx.dict"; fi; }
max_len() { if [ "$1" = name ]; then echo 1024; else echo 32768; fi; }

# The seeds of one way in: real saved states and snapshots, names users give, and for presets the
# factory files.
seeds() {
    local way="$1"
    if [ -d "$fuzz/corpus/$way" ]; then find "$fuzz/corpus/$way" -type f; fi
    if [ "$way" = preset ]; then find "$root/resources" -name '*.vey'; fi
}

if [ "$mode" = replay ]; then
    deep="$build/deep-inputs"
    rm -rf "$deep"
    bash "$fuzz/write-deep-inputs.sh" "$deep"

    for entry in "${harnesses[@]}"; do
        name="${entry%%:*}" way="${entry##*:}"
        mapfile -t inputs < <(seeds "$way"; find "$fuzz/regressions" "$deep" -type f -name "*-$way-*" | sort)
        echo "fuzz replay: RyxFuzz$name, ${#inputs[@]} inputs"
        # Given files, libFuzzer runs each once and stops: no random mutation.
        "$build/RyxFuzz$name" -timeout=60 -rss_limit_mb=2048 "${inputs[@]}" > "$build/replay-$way.log" 2>&1 \
            || { cat "$build/replay-$way.log"; echo "fuzz replay: RyxFuzz$name failed" >&2; exit 1; }
    done
    echo "fuzz replay: every input ran clean"
    exit 0
fi

if ! [[ "$mode" =~ ^[0-9]+$ ]]; then
    echo "usage: tools/fuzz.sh replay | SECONDS [HARNESS...]" >&2
    exit 2
fi

if [ "$#" -gt 1 ]; then
    wanted=" ${*:2} "
    chosen=()
    for entry in "${harnesses[@]}"; do
        if [[ "$wanted" == *" ${entry%%:*} "* ]]; then chosen+=("$entry"); fi
    done
    if [ "${#chosen[@]}" -ne "$(($# - 1))" ]; then
        echo "unknown harness among: ${*:2}" >&2
        exit 2
    fi
    harnesses=("${chosen[@]}")
fi

mkdir -p "$build/findings"
pids=()
for entry in "${harnesses[@]}"; do
    name="${entry%%:*}" way="${entry##*:}"
    corpus="$build/corpus/$way"
    mkdir -p "$corpus"
    seeds "$way" | while read -r f; do cp -n "$f" "$corpus/" 2>/dev/null || true; done
    "$build/RyxFuzz$name" "$corpus" -dict="$(dictionary "$way")" -max_total_time="$mode" -max_len="$(max_len "$way")" \
        -timeout=120 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$way-" \
        > "$build/fuzz-$way.log" 2>&1 &
    pids+=("$!")
done

status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

for entry in "${harnesses[@]}"; do
    name="${entry%%:*}" way="${entry##*:}"
    runs="$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$build/fuzz-$way.log")"
    rate="$(awk '/^stat::average_exec_per_sec:/ { print $2 }' "$build/fuzz-$way.log")"
    echo "RyxFuzz$name: $runs runs, $rate exec/s (log: build-fuzz/fuzz-$way.log)"
done
ls "$build/findings" 2>/dev/null | sed 's/^/finding: /' || true
exit "$status"
