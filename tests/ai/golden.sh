#!/usr/bin/env bash
# The golden check of the computer players: the default long games of
# seeds 1-5 (1000 rounds of the soak, one human and four computers, on the
# fixed world and on a generated world) must end in the states recorded in
# tests/ai/golden.digests. A change that only makes the computers faster
# keeps every digest; a change of a rule moves them, and its commit says so.
# Run from the repository after a build:
#   tests/ai/golden.sh            compare with golden.digests
#   tests/ai/golden.sh --record   write golden.digests anew
#   tests/ai/golden.sh --print    only print the end states
# KELVORIN_GOLDEN_JOBS games run at once (default 5); KELVORIN_GOLDEN_TESTS
# names another build's soak_tests to play them. Every game is played twice:
# as the game plays it, and with KELVORIN_CHECKMARKS (every short cut
# checked against the long way, which takes other paths); both must end in
# the recorded state.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo="$PWD"
build="${KELVORIN_BUILD_DIR:-build}"
golden="$repo/tests/ai/golden.digests"
rounds=1000 jobs="${KELVORIN_GOLDEN_JOBS:-5}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# The games play on copies of the program and the data, which a rebuild
# meanwhile leaves alone.
cp -r "$build/data" "$out/data"
cp "${KELVORIN_GOLDEN_TESTS:-$build/tests/soak_tests}" "$out/soak_tests"
cd "$out/data"
play() {  # seed world mode
  local checks=()
  [ "$3" = checked ] && checks=(KELVORIN_CHECKMARKS=1)
  env KELVORIN_HEADLESS=1 "${checks[@]}" KELVORIN_SOAK_SEED="$1" KELVORIN_SOAK_WORLD="$2" KELVORIN_SOAK_PLAY=1 \
    KELVORIN_SOAK_ROUNDS="$rounds" KELVORIN_SOAK_EVERY=100 \
    "$out/soak_tests" --gtest_brief=1 > "$out/$1-$2-$3.log" 2>&1 || true
  grep -o '^digest .*' "$out/$1-$2-$3.log" > "$out/$1-$2-$3" ||
    echo "seed=$1 world=$2 ($3): no end state" > "$out/$1-$2-$3"
}
running=0
for mode in played checked; do
  for seed in 1 2 3 4 5; do
    for world in fixed generated; do
      play "$seed" "$world" "$mode" &
      running=$((running + 1))
      if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
    done
  done
done
wait
for seed in 1 2 3 4 5; do cat "$out/$seed-fixed-played" "$out/$seed-generated-played"; done > "$out/all"
for seed in 1 2 3 4 5; do cat "$out/$seed-fixed-checked" "$out/$seed-generated-checked"; done > "$out/checked"
if ! diff "$out/all" "$out/checked"; then
  echo "golden: the games played with checks end elsewhere (lines < played, > checked)"
  exit 1
fi
if [ "${1:-}" = "--print" ]; then
  cat "$out/all"
  exit 0
fi
if [ "${1:-}" = "--record" ]; then
  cp "$out/all" "$golden"
  cat "$golden"
  exit 0
fi
if diff "$golden" "$out/all"; then
  echo "golden: all $(wc -l < "$golden") end states match"
else
  echo "golden: end states differ (lines < recorded, > now)"
  exit 1
fi
