#!/bin/sh
# Configures and builds the fuzz tree, makes the seed corpus and runs every fuzz target for a
# while; a crash or a broken property shows the end of that target's log and fails the run.
# Usage: run_fuzz.sh SOURCE BUILD RESOURCES SECONDS "TARGET..." [CMAKE_SETTING...]
# Each run starts from the seeds; the corpus a target grows is left in BUILD/corpus/TARGET, and
# an input that broke a target is kept as BUILD/crash-TARGET-*.
set -u
source=$1 build=$2 resources=$3 seconds=$4 targets=$5
shift 5

log=$build.log
{ cmake -S "$source" -B "$build" -DKARAOKE_FUZZ=ON -DKARAOKE_WITH_QT=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
    "$@" && cmake --build "$build" --target fuzz_targets; } > "$log" 2>&1 ||
  { tail -40 "$log"; exit 1; }

seeds=$build/seeds
rm -rf "$seeds"
"$build/tests/fuzz/fuzz-seeds" "$resources" "$source/tests/scenarios" "$seeds" || exit 1

# The targets write their files to the temporary folder: in memory, where there is one, as the
# stores' atomic writes would wait for the disk on every input.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer) &&
  export ASAN_SYMBOLIZER_PATH="$symbolizer"

# Runs one target on its corpus and seeds; its exit status goes to BUILD/fuzz_TARGET.status.
run_target() {
  target=$1 corpus=$build/corpus/$1
  rm -rf "$corpus" && mkdir -p "$corpus"
  dict=""
  [ -f "$seeds/$target.dict" ] && dict="-dict=$seeds/$target.dict"
  "$build/tests/fuzz/fuzz_$target" $dict -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/crash-$target-" \
    "$corpus" "$seeds/$target" > "$build/fuzz_$target.log" 2>&1
  echo $? > "$build/fuzz_$target.status"
}

# Two targets at a time, one a core of a small machine.
running=0
for target in $targets; do
  run_target "$target" &
  running=$((running + 1))
  [ $running -lt 2 ] || { wait; running=0; }
done
wait

failed=""
for target in $targets; do
  status=$(cat "$build/fuzz_$target.status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz_$target.log")
  echo "fuzz_$target: ${runs:-?} inputs in $seconds s, exit status $status"
  if [ "$status" -ne 0 ]; then
    tail -60 "$build/fuzz_$target.log"
    failed="$failed $target"
  fi
done
[ -z "$failed" ] || { echo "failed:$failed"; exit 1; }
