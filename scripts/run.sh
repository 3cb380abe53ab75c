#!/usr/bin/env bash
# Sets up, builds, makes the sample folder (never overwriting a file that is
# already there) and starts the main program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
./build/vtr_sample sample
cd sample
exec ../build/vtrega4s "$@"
