#!/usr/bin/env bash
# The second half of CI, after scripts/test.sh:
#  1. the whole test suite once more, built with AddressSanitizer and
#     UndefinedBehaviorSanitizer (build-asan/); any report fails the run;
#  2. the whole project built with clang (build-clang/), where any warning
#     fails the run, as it does with gcc;
#  3. every fuzz target (built with clang and libFuzzer in build-fuzz/) for a
#     bounded time from its seed corpus; a crash, a hang, a leak or running
#     out of memory fails the run, and the input that did it is kept in
#     build-fuzz/artifacts/.
# Each part can be run alone: scripts/ci-extra.sh sanitize | clang | fuzz
# FUZZ_SECONDS (default 60) sets the time per fuzz target, FUZZ_TARGETS (blank
# separated) picks targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
what=${1:-all}
fuzz_seconds=${FUZZ_SECONDS:-60}

scripts/install-deps.sh

# Reports stop the program at the first finding, with a stack. The desktop
# libraries keep some memory for the whole process; those leaks are not ours
# and are waived in lsan.supp (see there and ubsan.supp for what is waived).
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/sanitizers/ubsan.supp"

# A private HOME for the whole run: no test touches the real one.
export HOME="$(mktemp -d)"

xvfb() {
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
}

now() { date +%s; }

sanitized_tests() {
    local start=$(now)
    echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer) =="
    rm -rf build-asan
    # -O1 keeps the build quick and the stacks readable.
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
          -DNESTWICK_SANITIZE=ON
    cmake --build build-asan -j "$jobs"
    echo "== Test suite under the sanitizers =="
    xvfb ctest --test-dir build-asan --output-on-failure -j "$jobs"
    echo "== Sanitizer pass took $(( $(now) - start )) s =="
}

clang_build() {
    local start=$(now)
    echo "== clang build (-Wall -Wextra, warnings are errors) =="
    rm -rf build-clang
    CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug \
          -DCMAKE_CXX_FLAGS_DEBUG="-O0" -DCMAKE_CXX_FLAGS="-Werror"
    cmake --build build-clang -j "$jobs"
    echo "== clang build took $(( $(now) - start )) s =="
}

fuzzing() {
    local start=$(now)
    echo "== Fuzz build (clang, libFuzzer) =="
    rm -rf build-fuzz
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug \
          -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DNESTWICK_FUZZ=ON
    # Every target with a seed corpus, or those named in FUZZ_TARGETS.
    local targets=()
    if [ -n "${FUZZ_TARGETS:-}" ]; then
        read -r -a targets <<< "$FUZZ_TARGETS"
    else
        for corpus in fuzz/corpus/*/; do
            targets+=("$(basename "$corpus")")
        done
    fi
    cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"
    local failed=()
    for target in "${targets[@]}"; do
        echo "== Fuzzing $target for $fuzz_seconds s =="
        # New inputs go to a scratch corpus; the seeds in the source tree stay
        # as they are. -timeout is the time one input may take (a hang), and
        # -rss_limit_mb catches runaway memory.
        local work="build-fuzz/corpus/$target" artifacts="build-fuzz/artifacts/$target/"
        mkdir -p "$work" "$artifacts"
        # A target's own flags (fuzz/<target>.options) come last and win.
        local extra=()
        [ -f "fuzz/$target.dict" ] && extra+=("-dict=fuzz/$target.dict")
        [ -f "fuzz/$target.options" ] && extra+=($(grep -v '^#' "fuzz/$target.options"))
        if ! xvfb "build-fuzz/bin/$target" "$work" "fuzz/corpus/$target" \
                -max_total_time="$fuzz_seconds" -timeout=5 -rss_limit_mb=2048 \
                -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts" \
                "${extra[@]}"; then
            failed+=("$target")
            echo "!! $target found a fault; the input is in $artifacts"
        fi
    done
    echo "== Fuzzing took $(( $(now) - start )) s =="
    if [ ${#failed[@]} -gt 0 ]; then
        echo "Fuzz targets with findings: ${failed[*]}"
        return 1
    fi
}

case "$what" in
    sanitize) sanitized_tests ;;
    clang) clang_build ;;
    fuzz) fuzzing ;;
    all) sanitized_tests; clang_build; fuzzing ;;
    *) echo "usage: $0 [all|sanitize|clang|fuzz]" >&2; exit 2 ;;
esac
