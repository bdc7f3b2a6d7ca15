#!/usr/bin/env bash
# Makes one sample video, or copies it from the video cache when the same generator made it from the same inputs
# before. The key is a hash of the generator's sources and the tools it runs (the compiler that built it, FFmpeg,
# the font), the arguments (with the source tree written as @, so another checkout shares the cache) and the
# contents of every file an argument names.
#   cached-video.sh <cache dir> <source root> <generator sources list> <key extra> -- <videogen> <arguments...>
# An empty cache dir makes the video without the cache.
set -euo pipefail
cache=$1 source_root=$2 sources_list=$3 key_extra=$4
shift 4
[ "$1" = "--" ] && shift
generator=$1
shift
[ -n "$cache" ] || exec "$generator" "$@"

output="" font_dir=/usr/share/fonts/truetype/dejavu
key_arguments=()
previous=""
for argument in "$@"; do
  case "$previous" in
    --out) output=$argument ;;
    --fonts) font_dir=$argument ;;
  esac
  # The output and the scratch folder name places, not content.
  if [ "$previous" != --out ] && [ "$previous" != --work ] && [ "$argument" != --out ] && [ "$argument" != --work ]; then
    key_arguments+=("${argument//$source_root/@}")
  fi
  previous=$argument
done

key=$({
  printf '%s\n' "$key_extra"
  ffmpeg -version 2>/dev/null | sed -n 1p
  printf '%s\n' "${key_arguments[@]}"
  xargs -a "$sources_list" -d '\n' sha256sum | sed "s|$source_root|@|"
  sha256sum "$font_dir"/DejaVuSans-Bold.ttf | cut -d ' ' -f 1
  # Charts and other files a track is made from: every colon-separated field that names a file.
  for argument in "$@"; do
    IFS=: read -r -a fields <<< "$argument"
    for field in "${fields[@]}"; do
      if [ -f "$field" ] && [ "$field" != "$output" ]; then sha256sum < "$field"; fi
    done
  done
} | sha256sum | cut -d ' ' -f 1)

entry=$cache/$key.vid
if [ -f "$entry" ]; then
  cp "$entry" "$output"
  exit 0
fi
"$generator" "$@"
mkdir -p "$cache"
cp "$output" "$entry.$$"
mv "$entry.$$" "$entry"
