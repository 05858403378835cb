#!/usr/bin/env bash
# Builds Tolvex and runs it under Wine in a working folder of its own, which
# holds the skin files the program looks for beside itself.
source "$(dirname "$0")/common.sh"
install_missing_packages
configure_and_build x86_64 "$BUILD/x64"
ensure_display
trap stop_started EXIT
ensure_prefix "$BUILD/wine-run"

RUN="$BUILD/run"
mkdir -p "$RUN"
cp "$REPO/pager/skins/silver.olv" "$RUN/"
# The silver picture: a plain 160 x 120 bitmap until the real skins arrive.
[ -f "$RUN/silver.bmp" ] || convert -size 160x120 xc:'#C0C0C0' BMP3:"$RUN/silver.bmp"
cd "$RUN"
wine "$BUILD/x64/bin/Tolvex.exe"
