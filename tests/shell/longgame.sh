#!/usr/bin/env bash
# The long game of the tests (one human who only ends turns, four computer
# players, the invariants checked after every round) for 300 rounds, or as
# many as the first argument says. Run from the repository after ./test:
#   tests/shell/longgame.sh [rounds] [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds="${1:-300}"
build="${2:-${KELVORIN_BUILD_DIR:-build}}"
cd "$build/data"
KELVORIN_HEADLESS=1 KELVORIN_ROUNDS="$rounds" ../tests/shell_tests --gtest_filter='longgame.*'
