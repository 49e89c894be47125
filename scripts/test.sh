#!/usr/bin/env bash
# Builds Nestwick in build/ (an existing build/ is reused and brought up to
# date; .ci/run removes it first) and runs every test under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
# A private HOME for the whole run: no test touches the real one. Every test
# runs once: a test that fails has found a fault. The server does not reset
# when its last client leaves (-noreset): one that does refuses the clients
# that come while it resets, and tests come and go all the time.
export HOME="$(mktemp -d)"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir build --output-on-failure -j "$jobs"
