#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the shared libraries PROGRAM loads at its start, one absolute path a
# line in the loader's order, for the launcher to ask for their loader pages
# ahead (batch/loader_prefetch.h).
#   list_libraries.sh PROGRAM LIST
# A program ldd cannot read gets an empty list, and the launcher then asks
# for nothing but the program's own pages.
set -u
ldd "$1" 2>/dev/null | sed -n 's|^[[:space:]]*[^[:space:]]* => \(/[^[:space:]]*\) (0x[0-9a-f]*)$|\1|p' >"$2.new"
mv "$2.new" "$2"
