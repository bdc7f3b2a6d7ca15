#!/usr/bin/env bash
# Builds the fuzz harnesses (clang, libFuzzer, ASan, UBSan) and runs each one, as the NTSC release program and as the
# debug program, for the given seconds (default 60) from its committed corpus (tests/fuzz/corpus/<format>) and the
# sample disc's files. What a run adds lands in <build>/corpus/<format>, faults in <build>/findings.
#   FUZZ_BUILD     the build folder (default build-fuzz); one configured with -DTRILLO_FUZZ=ON is used as it is, so
#                  CI's sanitized build serves here too
#   FUZZ_PARALLEL  harnesses run at once (default 1)
#   --merge        afterwards, fold what the runs found into the committed corpora: only inputs that reach code the
#                  corpus and the disc's files do not
# Exits non-zero when a harness found a fault.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
merge=false
if [ "${1:-}" = "--merge" ]; then
  merge=true
  shift
fi
seconds=${1:-60}
parallel=${FUZZ_PARALLEL:-1}
build=${FUZZ_BUILD:-$root/build-fuzz}
disc="$root/build/disc"
committed="$root/tests/fuzz/corpus"
"$root/scripts/setup.sh"

# The seeds and the harnesses' disc come from the ordinary build's sample disc.
if [ ! -d "$disc/songs" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
  ninja -C "$root/build" sample_disc
fi
if ! grep -q '^TRILLO_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  CC=clang CXX=clang++ BUILD_TYPE=Debug TARGETS=fuzz_all "$root/scripts/build.sh" "$build" -DTRILLO_FUZZ=ON \
    -DTRILLO_DISC_FROM="$root/build"
fi
ninja -C "$build" fuzz_all >/dev/null

seed() { # format, files...
  local dir="$build/seeds/$1"
  shift
  mkdir -p "$dir"
  local file
  for file in "$@"; do
    [ -f "$file" ] && cp -n "$file" "$dir/$(echo "${file#"$disc"/}" | tr / _)"
  done
  return 0
}
shopt -s nullglob
seed Chart "$disc"/songs/*/*.xml
seed Curve "$disc"/songs/*/*.bzd
seed Catalogue "$disc"/game/content*.xml
seed Texture "$disc"/frontend/common/textures/*.tex "$disc"/frontend/common/textures/*/*.tex
seed Font "$disc"/fonts/*.fnt
seed StringTable "$disc"/strings/LangFiles/*.bin
seed Save
# The save before the last has the profile's format: the profile's corpus seeds it.
seed EarlierSave "$committed"/Save/*
seed Banner "$disc"/test/*.tex
seed LuaData "$disc"/game/*.lua "$disc"/game/settings/*.lua "$disc"/game/skins/*/*.lua "$disc"/game/credits/*.lua
seed ScriptedInput "$disc"/autotest/*.lua
seed Subtitle "$root"/disc/videos/test/*.srt
seed WordList "$disc"/game/*.bin
seed Scene "$disc"/frontend/skins/*/world.lua "$disc"/frontend/skins/*/scripts/*.lua
seed Animesh "$disc"/animesh/HUD/*.tas "$disc"/animesh/songbug/*.tas "$disc"/animesh/Ident/*.tas
seed AnimeshCatalogue "$disc"/animesh/animesh.amc
seed Effect "$disc"/fx/*/*.vfx "$disc"/fx/*.fxc
# The short videos (a song's takes seconds a run): the logos, the menus', a result's, a lesson's intro with a track a
# language, and the test disc's, one of another size, cut off or damaged.
seed Video "$disc"/frontend/common/videos/*/*.vid "$disc"/frontend/skins/shared/*.vid "$disc"/songs/Fireworks/Draw.vid \
  "$disc"/songs/Academy/Topic1/T1intro.vid "$root"/build/testdisc/videos/*.vid
# A small bank of two short sounds (one a loop) keeps the sound-bank runs quick beside the disc's own.
mkdir -p "$build/seeds/SoundBank"
printf '%s\n' "category Trillo" "group FrontEnd" "sample FE_Navigate click 300 0.02" \
  "sample MainMenu_Loop loop 400 0.02" "event FE_Navigate FE_Navigate instances=2 fade=20" \
  "event MainMenu_Loop MainMenu_Loop loop instances=1 fade=20" >"$build/small-bank.txt"
ninja -C "$root/build" soundbank >/dev/null
"$root/build/tools/soundbank/soundbank" "$build/small-bank.txt" "$build/seeds/SoundBank/small.fev"
# Short microphone recordings in the layouts WAV allows: 16-bit and float, mono and stereo, other rates.
mkdir -p "$build/seeds/Wav"
for form in "s16le 1 48000" "s16le 2 44100" "f32le 1 22050" "f32le 2 48000"; do
  set -- $form
  out="$build/seeds/Wav/tone-$1-$2-$3.wav"
  [ -f "$out" ] || ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=0.05 -ac "$2" -ar "$3" \
    -c:a "pcm_$1" "$out" </dev/null
done

# Lua inputs may loop or grow without end; those show as timeouts or running out of memory.
run_one() { # format edition seconds build committed-corpora
  local format=$1 edition=$2 findings="$4/findings/$1-$2"
  mkdir -p "$findings" "$4/corpus/$format" "$5/$format"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$4/tests/fuzz/fuzz_${format}_${edition}" -max_total_time="$3" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$4/corpus/$format" "$5/$format" "$4/seeds/$format" \
    >"$findings/log.txt" 2>&1; then
    echo "$format $edition: $(grep -m1 stat::number_of_executed_units "$findings/log.txt" | awk '{print $2}') runs, no fault"
  else
    echo "$format $edition: FAULT, see $findings"
    return 1
  fi
}
export -f run_one

formats="Chart Curve Catalogue Texture Font StringTable Save EarlierSave Banner LuaData ScriptedInput Wav Subtitle WordList
  Scene SoundBank Animesh AnimeshCatalogue Effect Video"
status=0
for format in $formats; do for edition in ntsc debug; do
  if [ -x "$build/tests/fuzz/fuzz_${format}_${edition}" ]; then echo "$format $edition"; fi
done; done |
  xargs -P "$parallel" -n 2 bash -c 'run_one "$0" "$1" '"$seconds"' '"$build"' '"$committed" || status=1

if $merge; then
  # Only inputs that reach code the committed corpus and the disc's files do not, as the release program reads them.
  # Large inputs are mostly the disc's own files a little changed, which every run starts from anyway.
  for format in $formats; do
    work="$build/merge/$format"
    rm -rf "$work"
    mkdir -p "$work" "$committed/$format"
    harness="$build/tests/fuzz/fuzz_${format}_ntsc"
    "$harness" -merge=1 -close_fd_mask=1 "$work" "$committed/$format" "$build/seeds/$format" >/dev/null 2>&1
    ls "$work" >"$work.before"
    "$harness" -merge=1 -close_fd_mask=1 "$work" "$build/corpus/$format" >/dev/null 2>&1
    for name in $(ls "$work" | comm -13 "$work.before" -); do
      [ "$(stat -c %s "$work/$name")" -gt 65536 ] || cp "$work/$name" "$committed/$format/"
    done
    echo "$format: $(ls "$committed/$format" | wc -l) committed inputs"
  done
fi
exit $status
