#!/usr/bin/env bash
# Builds the fuzz harnesses with clang and libFuzzer in build/fuzz and runs each for a bounded time, seeded
# with the game's data folder. Usage: tests/fuzz/run.sh [seconds per harness, default 60] [harness...]
# A crash stops the run with the harness's report; the reproducer is left in build/fuzz/findings/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-60}"
shift || true
harnesses=("$@")
if [ "${#harnesses[@]}" -eq 0 ]; then harnesses=(fuzz_json fuzz_phrases fuzz_rich_text); fi
build="$root/build/fuzz"
jobs="${FUZZ_BUILD_JOBS:-6}"

launcher=()
if command -v ccache > /dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTARWAKE_SANITIZE=ON -DSTARWAKE_FUZZ=ON -DSTARWAKE_TESTS=OFF -DSTARWAKE_BENCH=OFF "${launcher[@]}" > /dev/null
cmake --build "$build" --target "${harnesses[@]}" -- -j"$jobs"

# Seeds: every JSON file of the data folder; for the rich-text parser, every phrase of the phrase tables.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/json" "$seeds/phrases" "$seeds/rich_text"
find "$root/data" "$root/tests/engine/assets/fixtures" -name '*.json' -size -64k -print0 |
    while IFS= read -r -d '' file; do
        cp "$file" "$seeds/json/$(printf '%s' "$file" | md5sum | cut -c1-16).json"
    done
cp "$root"/data/i18n/*.json "$seeds/phrases/"
python3 - "$root/data/i18n" "$seeds/rich_text" << 'PY'
import json, pathlib, sys, hashlib
out = pathlib.Path(sys.argv[2])
for table in pathlib.Path(sys.argv[1]).glob("*.json"):
    for text in json.loads(table.read_text(encoding="utf-8")).values():
        data = text.encode("utf-8")
        (out / hashlib.md5(data).hexdigest()).write_bytes(data)
PY

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/findings"
for harness in "${harnesses[@]}"; do
    case "$harness" in
        fuzz_json) seed="$seeds/json" ;;
        fuzz_phrases) seed="$seeds/phrases" ;;
        fuzz_rich_text) seed="$seeds/rich_text" ;;
        *) seed="$seeds/json" ;;
    esac
    corpus="$build/corpus/$harness"
    mkdir -p "$corpus"
    dict=()
    if [ -f "$root/tests/fuzz/$harness.dict" ]; then dict=(-dict="$root/tests/fuzz/$harness.dict"); fi
    echo "== $harness: ${seconds}s"
    log="$build/$harness.log"
    status=0
    "$build/$harness" "${dict[@]}" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$build/findings/$harness-" -print_final_stats=1 "$corpus" "$seed" > "$log" 2>&1 ||
        status=$?
    grep -E '^#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log" >&2
        echo "$harness found a fault (exit $status); reproducer in $build/findings/, log in $log" >&2
        exit 1
    fi
done
