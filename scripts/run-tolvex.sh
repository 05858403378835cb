#!/usr/bin/env bash
# Builds Tolvex and runs it under Wine, inside a Wine desktop with a taskbar,
# in a working folder of its own, which holds the skin files the program looks
# for beside itself.
source "$(dirname "$0")/common.sh"
install_missing_packages
configure_and_build x86_64 "$BUILD/x64"
ensure_display
trap stop_started EXIT
ensure_prefix "$BUILD/wine-run"

RUN="$BUILD/run"
mkdir -p "$RUN"
# The shipped skins and fonts lie in the working folder, where start-up looks
# for them; copies that an earlier run put into its skins folder are refreshed.
SHIPPED=("$REPO"/pager/skins/*.olv "$REPO"/pager/skins/*.bmp "$REPO"/pager/fonts/*.ttf)
cp "${SHIPPED[@]}" "$RUN/"
if [ -d "$RUN/skins" ]; then
  cp "$REPO"/pager/skins/*.olv "$REPO"/pager/skins/*.bmp "$RUN/skins/"
fi
cd "$RUN"
# Wine's own desktop has a taskbar whose notification area shows Tolvex's
# icons, its main way in; a bare display has none.
DESKTOP="explorer /desktop=Tolvex,1024x768"
echo "Tolvex runs in a Wine desktop on DISPLAY=$DISPLAY. To try a switch, open a window in the same desktop:"
echo "  DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX wine $DESKTOP notepad"
wine $DESKTOP "$BUILD/x64/bin/Tolvex.exe"
