// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Asks the kernel, for a program or module about to be loaded and every
// library it loads at once, for the pages the dynamic loader reads before
// any of its code runs: each file's first loadable segment (its headers,
// symbol tables and relocations), its writable ones (what the relocations
// write into), and the start of its code (what runs as it is loaded and at
// the exit). The loader reads them one file after the other, a disk round
// trip each on a cold cache, and a page it faults in brings the disk's whole
// read-around window with it (several megabytes on some disks, often the
// whole library); asked for together and exactly, they come in one round
// trip's time. The rest of the code is left to the loader: only the
// libraries whose code the start-up runs are read further.
//
// The libraries are named in the file beside the loaded one with
// ".libraries" added to its name, one absolute path a line, as the build
// wrote them (batch/list_libraries.sh). A missing list, a line that is no
// absolute path, and a file that cannot be opened or is no ELF file of this
// machine are passed over: the pages then come as they would have without
// this. It uses the C library alone, so that the launcher, which links
// nothing else, can run it before the command is loaded.
void PrefetchLoaderPages(const char* loadedPath);
