// SPDX-License-Identifier: GPL-3.0-or-later
// The preview shows the frames of a clip in any container as it shows the
// AVI's: the same pixels, caption included.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <set>

#include "media/demuxer_index.h"
#include "reader/dv_avi_file.h"
#include "reader/dv_clip.h"
#include "preview/preview_wnd.h"
#include "settings/settings_values.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/preview/preview_grab.h"

namespace {

QImage FrameShown(FrameSource& clip, uint32_t frame)
{
    SettingsValues settings;
    CPreviewWnd preview(settings);
    preview.resize(720, 576);
    preview.SetSource(&clip, frame);
    return GrabPreview(preview);
}

}  // namespace

TEST(PreviewContainers, EveryContainerShowsTheAvisFrame)
{
    fixtures::DvClipRecipe recipe;
    recipe.scenes = {fixtures::DvScene{12, {}}};
    DvAviFile avi;
    ASSERT_TRUE(avi.Open(fixtures::CachedDvClip(recipe)));
    const QImage expected = FrameShown(avi, 7);
    // The test picture's colour bars, not an empty paint.
    std::set<QRgb> colours;
    for (int x = 0; x < expected.width(); x += 8) {
        colours.insert(expected.pixel(x, 100));
    }
    ASSERT_GT(colours.size(), 5u);
    for (const auto container :
         {fixtures::DvContainer::RawDv, fixtures::DvContainer::QuickTime,
          fixtures::DvContainer::Matroska, fixtures::DvContainer::MatroskaLive}) {
        DvClip clip(&ReadDemuxerIndex);
        ASSERT_TRUE(clip.Open(fixtures::CachedClipIn(recipe, container)))
            << ContainerName(container);
        EXPECT_TRUE(FrameShown(clip, 7) == expected) << ContainerName(container);
    }
}
