#!/usr/bin/env bash
# Long games of computer players, beyond what the test suite plays: every
# seed given (default 1-20) for ROUNDS rounds (default 1000) on the fixed
# and on a generated world, each checked after every round and played twice
# on the fixed world. Run from the repository after a build:
#   tests/ai/soak.sh [rounds] [first seed] [last seed]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${KELVORIN_BUILD_DIR:-build}"
rounds="${1:-1000}" first="${2:-1}" last="${3:-20}"
cd "$build/data"
for seed in $(seq "$first" "$last"); do
  echo "seed $seed, $rounds rounds"
  KELVORIN_HEADLESS=1 KELVORIN_SOAK_ROUNDS="$rounds" KELVORIN_SOAK_SEED="$seed" \
    ../tests/ai_tests --gtest_filter='AiSoak.*' --gtest_brief=1
done
