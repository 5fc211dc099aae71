#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tests/ui/desktop_check.py inside a session bus of its own, on which the
# accessibility bus is started when the program asks for it:
#   desktop_check.sh ORLECTO DESKTOP_CLIPS [--screenshots FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The bus and the accessibility services it starts take this environment:
# a display of the caller's (a desktop, or a server already gone) would be
# theirs instead of the check's own X server.
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
# The system's Python: the accessibility bindings are Debian packages.
exec dbus-run-session -- /usr/bin/python3 "$here/desktop_check.py" "$@" </dev/null
