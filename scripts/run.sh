#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and starts the designer.
# Any arguments are handed to veldrin (for example a design file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/bin/veldrin "$@"
