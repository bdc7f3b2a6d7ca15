#!/usr/bin/env bash
# Fails on an include that runs up the layers: base < host < engine (libs) < game (main) < programs
# (editions). The formats (libs/vantoFormats) sit on the base; asset tools use the engine and the formats, and only
# the tools that run the game's own judging and save code may use the game. Tests follow their layer: tests/<layer>
# and tests/support/<layer> use that layer, the layers below and the support code of those.
set -uo pipefail
cd "$(dirname "$0")/.."

include='#[[:space:]]*include[[:space:]]*["<]'
status=0
# allow WHO ROOTS PATHSPEC...: files in the pathspecs include from the tree's own roots only those under ROOTS.
allow() {
  local who=$1 roots=$2
  shift 2
  local hits
  hits=$(git grep --untracked -n -E "^[[:space:]]*${include}(base|host|libs|main|editions|support)/" -- "$@" |
    grep -v -E "${include}(${roots})/")
  if [ -n "$hits" ]; then
    echo "Includes running up the layers from the $who:"
    echo "$hits"
    status=1
  fi
}

allow base 'base' src/base
allow formats 'base|libs/vantoFormats' src/libs/vantoFormats
allow host 'base|host' src/host
allow engine 'base|libs|host' src/libs
allow game 'base|libs|host|main' src/main
allow 'edition code' 'base|libs|host|main|editions' src/editions
allow 'asset tools' 'base|libs|host' tools ':!tools/scorer' ':!tools/pitchscan' ':!tools/voicesynth' \
  ':!tools/profile-inspector' ':!tools/songrun' ':!tools/voicefamily'
allow 'game-running tools' 'base|libs|host|main' tools
allow 'host tests' 'base|host|support/host' tests/host tests/support/host
allow 'engine tests' 'base|libs|host|support/(host|libs)' tests/libs tests/support/libs
# Scoring tests sing through the voice synthesiser and the scorer's chain (tests/support/tools).
allow 'game tests' 'base|libs|host|main|support/(host|libs|main|tools)' tests/main tests/support/main
allow 'edition tests' 'base|libs|host|main|editions|support/(host|libs|main)' tests/editions
allow 'tool tests' 'base|libs|host|main|support' tests/tools tests/support/tools
exit $status
