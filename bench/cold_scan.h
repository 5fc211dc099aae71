// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// The scan of a clip that is not in the page cache, as on the first scan of
// a tape just copied: a real, non-sparse DV clip of 30000 PAL frames (20
// minutes, 4.3 GB), made in work from a short ffmpeg clip repeated and
// wrapped by dvgrab, with the page cache dropped before every run. The whole
// orlecto-batch process at the one-day step runs in turn with the C floor
// reading ahead the same window of heads of the size the scan reads, and the
// plain loop reading the 12000-byte heads one after the other; the figures
// are medians. Dropping the cache needs root: without it, or without room
// for the clip, the figure is said to be not measured. The clip is deleted
// at the end unless keep is set; a kept clip is taken as it is next time.
void MeasureColdScan(const std::filesystem::path& work, int runs, bool keep);
