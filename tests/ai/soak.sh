#!/usr/bin/env bash
# Long games of computer players, beyond what the test suite plays: every
# seed given (default 1-20) for ROUNDS rounds (default 1000) on the fixed
# and on a generated world, each checked after every round and played twice
# on the fixed world, which must end in the same state both times. Every
# EVERY rounds (default 100) and at the end it prints each player's cities,
# units, battles, captures, spell points and holes. Run from the repository
# after a build (the soak of five hundred rounds: tests/ai/soak.sh 500 1 1):
#   tests/ai/soak.sh [rounds] [first seed] [last seed] [every]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${KELVORIN_BUILD_DIR:-build}"
rounds="${1:-1000}" first="${2:-1}" last="${3:-20}" every="${4:-100}"
cd "$build/data"
for seed in $(seq "$first" "$last"); do
  echo "seed $seed, $rounds rounds"
  KELVORIN_HEADLESS=1 KELVORIN_SOAK_ROUNDS="$rounds" KELVORIN_SOAK_SEED="$seed" KELVORIN_SOAK_EVERY="$every" \
    ../tests/ai_tests --gtest_filter='AiSoak.*' --gtest_brief=1
done
