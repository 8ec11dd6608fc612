#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# this machine lacks. Quiet when everything is already there.
set -euo pipefail

packages=(
  # the native units and their tests; clang for the fuzz targets
  cmake ninja-build g++ libgtest-dev libgmock-dev clang libclang-rt-14-dev
  # the Windows exe
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  # running it: 32-bit Wine, the fonts its windows need, a display. Wine's ALSA
  # plugins and 32-bit XRender are among the libraries Wine recommends, which
  # --no-install-recommends leaves out; the screenshots are taken with them.
  wine wine64 wine32:i386 fonts-wine fonts-dejavu-core fonts-dejavu-extra fonts-comic-neue
  libasound2-plugins:i386 libxrender1:i386 xvfb xdotool imagemagick locales procps
  # the harness's sound check and the test voice packs it makes; the release files
  python3 sox nsis zip unzip
)

missing=()
need_i386=0
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
    [[ $p == *:i386 ]] && need_i386=1
  fi
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages: ${missing[*]} (run as root, or install them)" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ((need_i386)) && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine shows Turkish names and the Turkish ANSI code page only when the
# locale is generated on the host; the German one gives a Turkish user the
# ANSI code page 1252 of a German or English Windows.
for locale_name in tr_TR de_DE; do
  locale -a 2>/dev/null | grep -qi "^$locale_name\.utf8\$" && continue
  if [[ $(id -u) -ne 0 ]]; then
    echo "The locale $locale_name.UTF-8 is missing (run as root, or generate it)" >&2
    exit 1
  fi
  sed -i "s/^# *\($locale_name.UTF-8 UTF-8\)/\1/" /etc/locale.gen
  grep -q "^$locale_name.UTF-8 UTF-8" /etc/locale.gen || echo "$locale_name.UTF-8 UTF-8" >>/etc/locale.gen
  locale-gen >/dev/null
done
