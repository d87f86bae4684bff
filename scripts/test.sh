#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with ctest; then the
# core and chart-file tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The build folder remembers its options: a run build before left the tests off.
bash scripts/build.sh -DORTOLAN_TESTS=ON -DORTOLAN_BENCH=ON
bash scripts/fuzz.sh
export QT_QPA_PLATFORM=offscreen
# A crashing QtTest then fails at once instead of hanging in its stack dump.
export QTEST_DISABLE_STACK_DUMP=1
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)
bash scripts/sanitize.sh
