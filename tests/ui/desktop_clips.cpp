// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the clips the desktop check opens into the folder it is given:
// long.avi, twenty minutes whose every frame is a new second (a run long
// enough to stop, end or interrupt), and short.avi, ten recorded seconds
// (a run that finishes at once). Both are sparse and cost little disk.
#include <cstdio>
#include <string>

#include "tests/fixtures/sparse_dv_clip.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop_clips FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const SYSTEMTIME first{2004, 3, 2, 9, 10, 0, 0, 0};
    fixtures::SparseDvClip longClip;
    fixtures::SparseDvClip shortClip;
    const uint32_t perSecond = fixtures::SparseDvClip::kFramesPerSecond;
    if (!longClip.Write(folder + "/long.avi", perSecond * 60 * 20, first, 1) ||
        !shortClip.Write(folder + "/short.avi", perSecond * 10, first, perSecond)) {
        std::fprintf(stderr, "desktop_clips: cannot write the clips into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
