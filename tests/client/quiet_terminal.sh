#!/usr/bin/env bash
# Usage: quiet_terminal.sh PROGRAM
# Starts the game to its login window and quits: the terminal that started it reads none of its
# ordinary lines, which its data folder's r47.log holds, the last run's alone.
set -euo pipefail
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout --signal KILL 120 \
        "$1" --data "$data" --frames 3 2>"$data/terminal"
}
run "$1"
grep -q "GameInit Completed!" "$data/r47.log" || { echo "r47.log lacks the start-up's lines"; exit 1; }
if grep -v -e '^warning: ' -e '^error: ' "$data/terminal"; then
    echo "the terminal shows the lines above, which are neither warnings nor errors"
    exit 1
fi
run "$1"
(($(grep -c "GameInit Completed!" "$data/r47.log") == 1)) || { echo "r47.log keeps more than the last run"; exit 1; }
