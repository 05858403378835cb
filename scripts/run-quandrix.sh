#!/usr/bin/env bash
# Builds everything, starts the stand-in shell taskbar under Wine (on Xvfb when
# there is no display) and installs the Quandrix clock into it with the
# stand-in settings program. Extra arguments go to the settings program, e.g.
#   bash scripts/run-quandrix.sh "/format:'<'ddd d MMM|'>'HH:mm:ss" /membar:0000FF
# Remove the clock again with: wine build/x64/bin/QUANDRIX.EXE /U
source "$(dirname "$0")/common.sh"
install_missing_packages
build_all
ensure_display
TASKBAR=""
trap '[ -n "$TASKBAR" ] && kill $TASKBAR 2>/dev/null; stop_started' INT TERM EXIT
ensure_prefix "$BUILD/wine-run"
BIN="$BUILD/x64/bin"
wine "$BIN/ShellTaskbar.exe" </dev/null >/dev/null 2>&1 &
TASKBAR=$!
# The settings program exits with 2 while there is no taskbar yet.
for _ in $(seq 50); do
  rc=0
  err=$(wine "$BIN/QUANDRIX.EXE" "$@" 2>&1) || rc=$?
  [ "$rc" -ne 2 ] && break
  sleep 0.2
done
[ "$rc" -eq 0 ] || { echo "QUANDRIX.EXE failed ($rc): $err" >&2; exit 1; }
echo "Quandrix is running in the stand-in taskbar on DISPLAY=$DISPLAY (Ctrl+C to stop)."
wait $TASKBAR
