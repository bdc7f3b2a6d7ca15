#!/usr/bin/env bash
# Sets up, builds and runs the debug program on the sample disc. Without a display it plays the scripted song road
# headless, prints the score the score summary showed and checks that the road came back to the menus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Only what the game needs: the four programs and the sample disc with its voices (the test command builds the rest).
TARGETS="trillo_debug trillo_ntsc trillo_nordic trillo_europe sample_disc" "$root/scripts/build.sh" "$root/build"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/trillo_debug" "$@"
fi

# A fresh save each time, so the road and its score come out the same.
run=$root/build/run-game
rm -rf "$run"
mkdir -p "$run"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export TRILLO_CLOCK=${TRILLO_CLOCK:-virtual} TRILLO_NAND=${TRILLO_NAND:-$run/nand} TRILLO_HOST_DIR=${TRILLO_HOST_DIR:-$run}
export TRILLO_MIC1=${TRILLO_MIC1:-$root/build/voices/MorningScale/solo.wav@start=song}
# Nobody closes the window: the road is back at the menus by then (after about 5,500 frames).
export TRILLO_EXIT_AFTER=${TRILLO_EXIT_AFTER:-6000}
echo "Playing the song road headless; the log goes to $run/log.txt"
status=0
"$root/build/trillo_debug" -skipSplash -autoPlay autotest/songroad.lua "$@" >"$run/log.txt" 2>&1 || status=$?
if ! grep "^Score summary:" "$run/log.txt"; then
  echo "The road did not reach the score summary; see $run/log.txt" >&2
  exit 1
fi
if ! sed -n '/^Score summary:/,$p' "$run/log.txt" | grep -q '^Screen "GameSelect"'; then
  echo "The road did not come back to the menus; see $run/log.txt" >&2
  exit 1
fi
echo "Back at the menus after the high-score table."
exit "$status"
