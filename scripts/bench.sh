#!/usr/bin/env bash
# Builds and runs one benchmark program under Wine: bash scripts/bench.sh NAME [ARGS...]
source "$(dirname "$0")/common.sh"
[ $# -ge 1 ] || { echo "usage: bash scripts/bench.sh NAME [ARGS...]" >&2; exit 2; }
name=$1; shift
install_missing_packages
configure_and_build x86_64 "$BUILD/x64"
ensure_display
trap stop_started EXIT
ensure_prefix "$BUILD/wine-test"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
wine "$BUILD/x64/bin/$name.exe" "$@"
