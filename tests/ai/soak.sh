#!/usr/bin/env bash
# Long games of computer players, beyond what the test suite plays: every
# seed given (default 1-20) for ROUNDS rounds (default 1000), one human and
# four computers seated as a new game seats them, on the fixed world twice
# (straight on, and on from the game loaded at every save) and on a
# generated world once (on from every loaded game). Every round is checked;
# every EVERY rounds (default 100) the game is saved, loaded and saved
# again, and each player's figures are printed. Both plays of the fixed
# world must end in the same state. At most JOBS games (default 6) run at
# once; each game's output is kept in LOGS (default build/soak). The
# computers' map wipes check every cell they skip (KELVORIN_CHECKMARKS).
# The end of each game prints one line
#   digest seed=S world=fixed|generated play=1|2 rounds=R state=... ai=...
# (the state's digest and the computers' records' digest) and its time
#   time seed=S world=W play=P seconds=T
# and a failed check one line
#   check failed seed=S world=W play=P round=R: what
# Run from the repository after a build (the soak of five hundred rounds:
# tests/ai/soak.sh 500 1 1):
#   tests/ai/soak.sh [rounds] [first seed] [last seed] [every]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(cd "${KELVORIN_BUILD_DIR:-build}" && pwd)"
rounds="${1:-1000}" first="${2:-1}" last="${3:-20}" every="${4:-100}"
jobs="${JOBS:-6}"
logs="${LOGS:-$build/soak}"
mkdir -p "$logs"
cd "$build/data"

game() {  # seed world play
  KELVORIN_HEADLESS=1 KELVORIN_CHECKMARKS=1 KELVORIN_SOAK_ROUNDS="$rounds" KELVORIN_SOAK_SEED="$1" KELVORIN_SOAK_EVERY="$every" \
    KELVORIN_SOAK_WORLD="$2" KELVORIN_SOAK_PLAY="$3" \
    "$build/tests/soak_tests" --gtest_brief=1 >"$logs/seed$1-$2-$3.log" 2>&1 || true
  grep -h '^digest \|^time \|check failed\|Failure' "$logs/seed$1-$2-$3.log" || echo "seed=$1 world=$2 play=$3: no digest (see $logs/seed$1-$2-$3.log)"
}

running=0
for seed in $(seq "$first" "$last"); do
  for run in "fixed 1" "fixed 2" "generated 1"; do
    # shellcheck disable=SC2086
    game "$seed" $run &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
  done
done
wait

# The two plays of the fixed world end alike.
status=0
for seed in $(seq "$first" "$last"); do
  a=$(grep -ho 'state=[0-9a-f]* ai=[0-9a-f]*' "$logs/seed$seed-fixed-1.log" || true)
  b=$(grep -ho 'state=[0-9a-f]* ai=[0-9a-f]*' "$logs/seed$seed-fixed-2.log" || true)
  if [ -z "$a" ] || [ "$a" != "$b" ]; then
    echo "seed $seed: the fixed world's two plays end apart ($a / $b)"
    status=1
  fi
  for run in fixed-1 fixed-2 generated-1; do
    grep -q '^digest ' "$logs/seed$seed-$run.log" || status=1
    if grep -q 'check failed\|Failure' "$logs/seed$seed-$run.log"; then status=1; fi
  done
done
echo "logs in $logs"
exit "$status"
