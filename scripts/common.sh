# Shared by the run and test commands: packages, build, display and Wine prefix.
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$REPO/build"
PACKAGES=(cmake ninja-build mingw-w64 wine wine64 xvfb xauth googletest file imagemagick x11-utils fonts-wine)

install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # wine32 is never wanted: this kernel cannot run it and it takes over the wine command.
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# libjpeg (API 62) comes from Debian's libjpeg-turbo source package, built once
# per architecture into build/jpeg/<arch> and reused; its source never enters the repository.
JPEG_CACHE="$BUILD/jpeg"

# The source entries are derived from the machine's own binary entries for its
# release (the same addresses, components and keyring), so that a mirror or a
# proxy set up on the machine serves the sources too.
DEB_SRC_ENTRIES=/etc/apt/sources.list.d/tolvex-deb-src

ensure_deb_src() {
  grep -rqs -e '^Types:.*deb-src' -e '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  local suite f stanzas=() lines=()
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && stanzas+=("$f"); done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && lines+=("$f"); done
  # deb822 stanzas: each enabled "deb" stanza that lists the release's own
  # suite becomes a "deb-src" stanza for that suite; continuation lines (an
  # inline key) stay with their field.
  awk -v suite="$suite" '
    function flush() {
      if (n && debs && enabled && ours) {
        for (i = 1; i <= n; i++) print lines[i]
        print ""
      }
      n = 0; debs = 0; enabled = 1; ours = 0
    }
    BEGIN { n = 0; enabled = 1 }
    FNR == 1 || /^[ \t]*$/ { flush() }
    /^[ \t]*$/ { next }
    /^#/ { next }
    tolower($1) == "types:" {
      for (i = 2; i <= NF; i++) if ($i == "deb") debs = 1
      lines[++n] = "Types: deb-src"; next
    }
    tolower($1) == "suites:" {
      for (i = 2; i <= NF; i++) if ($i == suite) ours = 1
      lines[++n] = "Suites: " suite; next
    }
    tolower($1) == "enabled:" { if (tolower($2) == "no") enabled = 0; next }
    { lines[++n] = $0 }
    END { flush() }' "${stanzas[@]}" </dev/null >"$DEB_SRC_ENTRIES.sources"
  # One-line entries: "deb [options] address suite components".
  awk -v suite="$suite" '
    $1 == "deb" {
      i = 2
      if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
      if ($(i + 1) == suite) { sub(/^deb/, "deb-src"); print }
    }' "${lines[@]}" </dev/null >"$DEB_SRC_ENTRIES.list"
  for f in "$DEB_SRC_ENTRIES.sources" "$DEB_SRC_ENTRIES.list"; do [ -s "$f" ] || rm -f "$f"; done
  if [ ! -e "$DEB_SRC_ENTRIES.sources" ] && [ ! -e "$DEB_SRC_ENTRIES.list" ]; then
    echo "No APT entry for $suite to derive a source entry from" >&2
    return 1
  fi
  apt-get update -qq
}

jpeg_source() {  # prints the unpacked source folder, fetching it the first time
  local src="$JPEG_CACHE/src"
  if ! ls -d "$src"/libjpeg-turbo-*/ >/dev/null 2>&1; then
    ensure_deb_src
    mkdir -p "$src"
    (cd "$src" && apt-get source --download-only -qq libjpeg-turbo >/dev/null 2>&1) || { echo "apt-get source libjpeg-turbo failed" >&2; return 1; }
    tar -xzf "$(ls "$src"/libjpeg-turbo_*.orig.tar.gz | head -n1)" -C "$src"
  fi
  ls -d "$src"/libjpeg-turbo-*/ | head -n1
}

ensure_jpeg() {  # $1 = arch (x86_64 | i686)
  local arch=$1 prefix="$JPEG_CACHE/$1"
  [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/jpeglib.h" ] && return 0
  local src
  src=$(jpeg_source)
  # An install prefix is needed: without one the 32-bit configure stumbles on a c:/ default.
  local out="$JPEG_CACHE/build-$arch"
  cmake -G Ninja -S "$src" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$REPO/cmake/toolchain-$arch.cmake" \
    -DWITH_SIMD=0 -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0 -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -Wno-dev >/dev/null
  # Only the library: its tools and tests would triple the time. The headers
  # are the ones its own install step would copy.
  cmake --build "$out" --target jpeg-static -- -j"$(nproc)" >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$out/jconfig.h" "$src/jpeglib.h" "$src/jerror.h" "$src/jmorecfg.h" "$prefix/include/"
  cp "$out/libjpeg.a" "$prefix/lib/"
}

configure_and_build() {  # $1 = arch (x86_64 | i686), $2 = build folder
  local arch=$1 dir=$2
  ensure_jpeg "$arch"
  if [ ! -f "$dir/build.ninja" ] || ! grep -q "^JPEG_PREFIX:PATH=$JPEG_CACHE/$arch\$" "$dir/CMakeCache.txt"; then
    cmake -G Ninja -S "$REPO" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$REPO/cmake/toolchain-$arch.cmake" \
      -DJPEG_PREFIX:PATH="$JPEG_CACHE/$arch" >/dev/null
  fi
  cmake --build "$dir" -- -j"$(nproc)"
}

build_all() {
  configure_and_build x86_64 "$BUILD/x64"
  configure_and_build i686 "$BUILD/x86"
}

STARTED_XVFB=""
STARTED_WINESERVER=""
ensure_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  STARTED_XVFB=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start" >&2
  return 1
}

# A second display at 8 bits per pixel, where JPEG pictures take the
# 236-colour path; the picture tests run there once more.
STARTED_XVFB8=""
ensure_8bit_display() {
  local n=120
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x8 -nolisten tcp >/dev/null 2>&1 &
  STARTED_XVFB8=$!
  export EIGHT_BIT_DISPLAY=":$n"
  for _ in $(seq 100); do DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "8-bit Xvfb did not start" >&2
  return 1
}

# A prefix of our own, made once and reused. Without a window manager Wine
# waits about two seconds for every window hidden or moved off-screen unless
# its X11 driver is told not to manage windows.
ensure_prefix() {  # $1 = prefix folder
  export WINEPREFIX=$1 WINEDEBUG=-all WINEARCH=win64
  if [ ! -f "$WINEPREFIX/.ready" ]; then
    mkdir -p "$WINEPREFIX"
    WINEDLLOVERRIDES="mscoree,mshtml=" wine wineboot -u >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.ready"
  fi
  # The Windows face that the shipped skins name: Debian's fonts-wine holds it,
  # but Wine looks for fonts only in the prefix's own Fonts folder.
  for font in tahoma.ttf tahomabd.ttf; do
    [ -f "$WINEPREFIX/drive_c/windows/Fonts/$font" ] || cp "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
  replace_desktop_link
  # A server already running for this prefix (exit 2) is used as it is and left running.
  if wineserver -p 2>/dev/null; then STARTED_WINESERVER=1; fi
  # The first Wine process starts Wine's own services, which live as long as the
  # server and keep its output pipes open: start them here, on /dev/null, so a
  # test runner reading a test's output is not kept waiting by them.
  wine wineboot </dev/null >/dev/null 2>&1
}

# Wine makes the user's Desktop folder a link to the Unix home folder, so a
# program that moves desktop entries would move the home folder's files. Our
# prefixes get a real folder there: only the link itself goes (unlink never
# follows it), and what it points to is left untouched.
replace_desktop_link() {
  local desktop
  for desktop in "$WINEPREFIX"/drive_c/users/*/Desktop; do
    if [ -L "$desktop" ]; then
      unlink -- "$desktop"
      mkdir -- "$desktop"
    fi
  done
}

stop_started() {
  [ -n "$STARTED_WINESERVER" ] && wineserver -k >/dev/null 2>&1 || true
  [ -n "$STARTED_XVFB" ] && kill "$STARTED_XVFB" 2>/dev/null || true
  [ -n "$STARTED_XVFB8" ] && kill "$STARTED_XVFB8" 2>/dev/null || true
}
