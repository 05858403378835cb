#!/usr/bin/env bash
# Installs what is missing, builds both targets and runs every test under Wine.
source "$(dirname "$0")/common.sh"
install_missing_packages
build_all
ensure_display
trap stop_started EXIT
ensure_8bit_display
ensure_prefix "$BUILD/wine-test"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
ctest --test-dir "$BUILD/x64" --output-on-failure "$@"
