#!/usr/bin/env bash
# Sets up, builds and runs the debug program on the sample disc. Without a display it runs headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  # Headless runs have nobody to close the window, so they end by themselves.
  export TRILLO_EXIT_AFTER=${TRILLO_EXIT_AFTER:-1800}
fi
exec "$root/build/trillo_debug" "$@"
