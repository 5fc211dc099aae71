#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as a user gets it: it depends on the libraries
# the programs link, the font and (recommended) a sound server; unpacked into
# a scratch root (as dpkg -i would place it), the desktop entry and AppStream
# metadata pass their validators, the desktop entry runs the window on the
# file it is given, both programs print their help without a display and
# every option of it is in their manual page, the installed orlecto-batch
# turns a real DV clip into a script and subpictures, the installed window
# opens that clip from its command line, and lintian finds no error and no
# hardening flag missing.
#   tests/install/check_package.sh PACKAGE.deb
set -euo pipefail
deb="$(realpath "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
failures=0
fail() { echo "check_package: $*" >&2; failures=$((failures + 1)); }

dpkg-deb -x "$deb" "$root"
for path in usr/bin/orlecto usr/bin/orlecto-batch usr/share/applications/orlecto.desktop \
            usr/share/metainfo/org.brenmo.Orlecto.metainfo.xml \
            usr/share/icons/hicolor/256x256/apps/orlecto.png \
            usr/share/icons/hicolor/16x16/apps/orlecto.png \
            usr/share/doc/orlecto/copyright usr/libexec/orlecto/orlecto-media.so \
            usr/libexec/orlecto/orlecto-batch.libraries \
            usr/libexec/orlecto/orlecto-media.so.libraries \
            usr/share/orlecto/translations/orlecto_ru.qm; do
    [ -e "$root/$path" ] || fail "the package has no /$path"
done
# The launcher and the module's loader fetch ahead the libraries these lists
# name, by absolute path.
grep -q '^/.*/libQt6Core\.so\.6$' "$root/usr/libexec/orlecto/orlecto-batch.libraries" \
    || fail "the command's library list does not name Qt"
grep -q '^/.*/libavformat\.so\.[0-9]*$' "$root/usr/libexec/orlecto/orlecto-media.so.libraries" \
    || fail "the media module's library list does not name FFmpeg"

# The libraries come from the programs' links; the font, Qt's translations
# and the sound server are named by hand.
depends="$(dpkg-deb -f "$deb" Depends)"
# Qt's translations carry its own dialogs' texts in the window's languages.
for needed in fonts-liberation2 qt6-translations-l10n libqt6multimedia6 libqt6widgets6 libavcodec; do
    grep -qE "(^|, )$needed" <<<"$depends" || fail "package does not depend on $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = "pipewire-pulse | pulseaudio, dvdauthor, genisoimage" ] \
    || fail "package does not recommend a sound server"

desktop-file-validate "$root/usr/share/applications/orlecto.desktop" || fail "desktop entry refused"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.brenmo.Orlecto.metainfo.xml" \
    || fail "AppStream metadata refused"

# The desktop entry starts the installed window with the one file it was
# given, and is offered for AVI files.
entry="$root/usr/share/applications/orlecto.desktop"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
[ "$exec_line" = "orlecto %f" ] || fail "desktop entry runs '$exec_line', not 'orlecto %f'"
grep -q '^MimeType=.*video/x-msvideo;' "$entry" || fail "desktop entry is not offered for AVI files"

# Help and the version are printed without a display, as from a text console.
for program in "$root"/usr/bin/*; do
    name="$(basename "$program")"
    for option in --help --version; do
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$option" >"$scratch/out.txt" \
            2>&1 || fail "$name $option fails without a display"
        [ -s "$scratch/out.txt" ] || fail "$name $option prints nothing"
    done
done

# Every long and short option that --help names must be in the manual page
# (groff writes a dash as \-).
export QT_QPA_PLATFORM=offscreen
for program in "$root"/usr/bin/*; do
    name="$(basename "$program")"
    page="$root/usr/share/man/man1/$name.1.gz"
    if [ ! -f "$page" ]; then
        fail "no manual page for $name"
        continue
    fi
    text="$(zcat "$page" | sed 's/\\-/-/g')"
    options="$("$program" --help 2>/dev/null | grep -oE '(^|[[:space:],\[])--?[A-Za-z][A-Za-z-]*' \
               | grep -oE -- '--?[A-Za-z][A-Za-z-]*' | sort -u)"
    [ -n "$options" ] || fail "$name --help names no option"
    for option in $options; do
        grep -qF -- "$option" <<<"$text" || fail "manual page of $name lacks $option"
    done
done

# A real clip: two seconds of PAL DV with a recording date, wrapped as AVI.
clip="$scratch/clip.avi"
ffmpeg -nostdin -hide_banner -loglevel error -f lavfi -i testsrc=size=720x576:rate=25:duration=2 \
    -f lavfi -t 2.2 -i anullsrc=r=48000:cl=stereo -target pal-dv \
    -metadata creation_time=2002-05-07T09:03:07 -f dv "$scratch/clip.dv"
ffmpeg -nostdin -hide_banner -loglevel error -f dv -i "$scratch/clip.dv" -c copy -f avi "$clip"
mkdir -p "$scratch/out"
ORLECTO_SETTINGS="$scratch/settings.conf" "$root/usr/bin/orlecto-batch" --step second -q \
    "$clip" "$scratch/out/trip.sst" || fail "installed orlecto-batch failed on a real clip"
[ -s "$scratch/out/trip.sst" ] || fail "no script written"
bitmaps=("$scratch"/out/trip.*.bmp)
[ -f "${bitmaps[0]}" ] || fail "no subpicture written"
if [ -f "${bitmaps[0]}" ]; then
    file -b "${bitmaps[0]}" | grep -q 'PC bitmap' || fail "${bitmaps[0]} is not a BMP"
    events="$(grep -c '\.bmp' "$scratch/out/trip.sst" || true)"
    [ "$events" -eq "${#bitmaps[@]}" ] || fail "script lists $events subpictures, ${#bitmaps[@]} on disk"
fi

# The same clip in QuickTime, which the installed command reads through its
# media module, opened beside it.
ffmpeg -nostdin -hide_banner -loglevel error -f dv -i "$scratch/clip.dv" -c copy -f mov \
    "$scratch/clip.mov"
ORLECTO_SETTINGS="$scratch/settings.conf" "$root/usr/bin/orlecto-batch" --step second -q \
    "$scratch/clip.mov" "$scratch/out/mov.sst" || fail "installed orlecto-batch failed on a QuickTime clip"
[ "$(grep -c '\.bmp' "$scratch/out/mov.sst" || true)" -eq "${#bitmaps[@]}" ] \
    || fail "the QuickTime clip gave other subpictures than the AVI"

# The desktop entry's command on the clip: the window opens it at start (its
# reader then holds the file open), and is ended once it has.
ORLECTO_SETTINGS="$scratch/window.conf" "$root/usr/bin/orlecto" "$clip" >"$scratch/window.txt" 2>&1 &
window=$!
opened=no
for _ in $(seq 100); do
    if ls -l "/proc/$window/fd" 2>/dev/null | grep -qF -- "$clip"; then
        opened=yes
        break
    fi
    kill -0 "$window" 2>/dev/null || break
    sleep 0.1
done
kill "$window" 2>/dev/null || true
wait "$window" 2>/dev/null || true
[ "$opened" = yes ] || fail "installed orlecto did not open the clip given to it: $(cat "$scratch/window.txt")"

# The installed translation is a Qt message file that lrelease made.
qm="$root/usr/share/orlecto/translations/orlecto_ru.qm"
if [ -f "$qm" ]; then
    [ "$(head -c 16 "$qm" | od -An -tx1 | tr -d ' \n')" = "3cb86418caef9c95cd211cbf60a1bddd" ] \
        || fail "$qm is not a Qt translation"
fi

if command -v lintian >/dev/null 2>&1; then
    report="$(lintian -I --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)"
    [ -z "$report" ] || printf '%s\n' "$report" >&2
    ! grep -q '^E:' <<<"$report" || fail "lintian reports errors"
    # The programs are built with every hardening flag Debian's own builds have.
    ! grep -q 'hardening-no-' <<<"$report" || fail "lintian finds a hardening flag missing"
fi

[ "$failures" -eq 0 ] || exit 1
echo "check_package: $(basename "$deb") passed"
