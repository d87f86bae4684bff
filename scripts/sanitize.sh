#!/usr/bin/env bash
# Builds the core and chart-file tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs them; any report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-asan -DORTOLAN_SANITIZE=ON -DORTOLAN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
  > build-asan.log 2>&1 || { cat build-asan.log; exit 1; }
cmake --build build-asan -j"$(nproc)" --target core_tests files_tests >> build-asan.log 2>&1 || { tail -50 build-asan.log; exit 1; }
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build-asan/bin/core_tests --gtest_brief=1
build-asan/bin/files_tests --gtest_brief=1
echo "sanitizers: the core and chart-file tests passed under AddressSanitizer and UndefinedBehaviorSanitizer"
