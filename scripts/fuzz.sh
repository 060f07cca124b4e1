#!/usr/bin/env bash
# Builds the fuzz targets of the save files, the settings file and the replay reader with clang
# in build/fuzz (the game's code instrumented for libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for $1 seconds (default 60), or only the runs named
# after it (load decode roundtrip roundtrip_long settings replay). The codec's round trip
# runs twice: on short inputs, and on its seeds of 64 KB and more taken whole (a larger -max_len
# and -len_control=0), so the Huffman tree's rebuild and the match tree's eviction of live nodes
# run under the sanitizers. New inputs the fuzzers find stay in
# build/fuzz; the seeds in fuzz/corpus are only read. A crash leaves its input in build/fuzz and
# fails the script.
#
# `scripts/fuzz.sh coverage` builds the targets with coverage in build/fuzz-cov instead, runs each
# once over its seeds and over what the fuzzers found, and prints the line coverage of persist/ and
# of the replay reader.
set -euo pipefail
cd "$(dirname "$0")/.."

configure() {  # build folder, compile flags, link flags
  cmake -S . -B "$1" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
        -DCMAKE_BUILD_TYPE=Fuzz -DKOSMAR_FUZZ=ON -DKOSMAR_TESTS=OFF -DKOSMAR_BENCH=OFF \
        "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only $2" "-DKOSMAR_FUZZ_LINK=$3" >/dev/null
  cmake --build "$1" --target fuzz_decode fuzz_roundtrip fuzz_load fuzz_settings fuzz_replay >/dev/null
}

# run name, target, then its own libFuzzer options
targets=(
  "load fuzz_load -max_len=16384"
  "decode fuzz_decode -max_len=4096"
  "roundtrip fuzz_roundtrip -max_len=4096"
  "roundtrip_long fuzz_roundtrip -max_len=262144 -len_control=0"
  "settings fuzz_settings -max_len=20000"
  "replay fuzz_replay -max_len=65536"
)

if [ "${1:-}" = coverage ]; then
  out=build/fuzz-cov
  configure "$out" "-fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping" \
            "-fsanitize=fuzzer -fprofile-instr-generate"
  rm -f "$out"/*.profraw
  objects=()
  for entry in "${targets[@]}"; do
    read -r name target options <<<"$entry"
    mkdir -p "build/fuzz/corpus/$name"
    LLVM_PROFILE_FILE="$out/$name.profraw" "$out/bin/$target" -runs=0 $options \
      "build/fuzz/corpus/$name" "fuzz/corpus/$target" >"$out/$name.log" 2>&1
    objects+=(-object "$out/bin/$target")
  done
  llvm-profdata merge -o "$out/fuzz.profdata" "$out"/*.profraw
  llvm-cov report "${objects[@]:1}" -instr-profile "$out/fuzz.profdata" \
    persist/codec.cpp persist/hex.cpp persist/lzhuf.cpp persist/lzhuf_huffman.cpp \
    persist/scramble.cpp persist/save_game.cpp persist/save_lines.cpp app/replay_file.cpp
  exit 0
fi

seconds="${1:-60}"
# Run names after the seconds choose which run (`scripts/fuzz.sh 600 settings replay`); none: all.
chosen=("${@:2}")
configure build/fuzz "-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
          "-fsanitize=fuzzer,address,undefined"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for entry in "${targets[@]}"; do
  read -r name target options <<<"$entry"
  if [ "${#chosen[@]}" -gt 0 ] && [[ ! " ${chosen[*]} " =~ " $name " ]]; then
    continue
  fi
  log="build/fuzz/$name.log"
  mkdir -p "build/fuzz/corpus/$name"
  if ! (cd build/fuzz && "./bin/$target" -max_total_time="$seconds" $options \
          -rss_limit_mb=2048 -artifact_prefix="./$name-" \
          "corpus/$name" "../../fuzz/corpus/$target") >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $name failed; the input is in build/fuzz/$name-*" >&2
    exit 1
  fi
  echo "fuzz: $name ran ${seconds}s: $(grep -o 'Done [0-9]* runs' "$log" | tail -n 1)"
done
