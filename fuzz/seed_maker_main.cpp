// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of the fuzz targets:
//   fuzz_seed_maker FOLDER     (normally fuzz/corpus)
// Clip seeds come from real clips that ffmpeg and dvgrab make on the spot and
// from small hand-laid AVI files; the others are written from typical and
// borderline values. The output is committed, so the maker is run only when
// an entry's input layout changes.

#include <QCoreApplication>
#include <cstdio>

#include "fuzz/seed_folder.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_maker FOLDER\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    SeedFolder clip(root, "clip");
    SeedFolder picture(root, "picture");
    SeedFolder subpicture(root, "subpicture");
    SeedFolder settings(root, "settings");
    SeedFolder rawDv(root, "raw_dv");
    SeedFolder matroska(root, "matroska");
    SeedFolder frameExtents(root, "frame_extents");
    const bool made = MakeClipSeeds(clip) && MakePictureSeeds(picture) &&
                      MakeSubpictureSeeds(subpicture) && MakeSettingsSeeds(settings) &&
                      MakeRawDvSeeds(rawDv) && MakeMatroskaSeeds(matroska) &&
                      MakeFrameExtentSeeds(frameExtents);
    const bool stored = clip.ok() && picture.ok() && subpicture.ok() && settings.ok() &&
                        rawDv.ok() && matroska.ok() && frameExtents.ok();
    if (!made || !stored) {
        std::fprintf(stderr, "fuzz_seed_maker: some seeds could not be made\n");
        return 1;
    }
    return 0;
}
