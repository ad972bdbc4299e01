#!/usr/bin/env bash
# Usage: remote_console.sh SANDBOX CLIENT
# Starts the stand-ins with their remote console, as ./run does with R47_CONSOLE=yes, and the game
# with the arguments that they print: the game's console comes on. A players' build has no console,
# and its stand-ins refuse to answer for one.
set -euo pipefail
work=$(mktemp -d)
sandbox=
trap '[[ -n $sandbox ]] && kill "$sandbox" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
status=0
"$1" --remote-console --arguments "$work/arguments" >"$work/sandbox.log" 2>&1 &
sandbox=$!
for _ in {1..300}; do
    [[ -s $work/arguments ]] && break
    kill -0 "$sandbox" 2>/dev/null || break
    sleep 0.1
done
if [[ ! -s $work/arguments ]]; then
    wait "$sandbox" || status=$?
    sandbox=
    if ((status == 2)) && grep -q "a players' build has no developers' console" "$work/sandbox.log"; then
        exit 0
    fi
    echo "the stand-ins did not start:"
    cat "$work/sandbox.log"
    exit 1
fi
grep -q '^--set$' "$work/arguments"
grep -q '^RemoteConsole=127\.0\.0\.1:[0-9]*$' "$work/arguments" ||
    { echo "the stand-ins name no remote console for the client"; exit 1; }
mapfile -t arguments <"$work/arguments"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout --signal KILL 120 \
    "$2" --data "$work/data" --frames 30 "${arguments[@]}" >/dev/null 2>&1
grep -q "RemoteDebugConsoleSetup success" "$work/data/r47.log" ||
    { echo "the game's console did not come on"; tail -20 "$work/data/r47.log"; exit 1; }
grep -q 'remote console got: {"appName":"r47"' "$work/sandbox.log" ||
    { echo "the stand-ins did not tell of the login"; cat "$work/sandbox.log"; exit 1; }
