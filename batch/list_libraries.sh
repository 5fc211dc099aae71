#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the shared libraries a program or module loads with it, one
# absolute path a line in the loader's order, for the launcher or the
# module's loader to ask for their loader pages ahead
# (batch/loader_prefetch.h).
#   list_libraries.sh PROGRAM-OR-MODULE LIST
# A file ldd cannot read gets an empty list, and only its own pages are then
# asked for.
set -u
ldd "$1" 2>/dev/null | sed -n 's|^[[:space:]]*[^[:space:]]* => \(/[^[:space:]]*\) (0x[0-9a-f]*)$|\1|p' >"$2.new"
mv "$2.new" "$2"
