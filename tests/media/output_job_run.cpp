// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/media/output_job_run.h"

#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "reader/dv_avi_file.h"

// Runs a scan job over one clip into the fixture's own temporary folder; the shorter overload
// supplies a DvAviFile that lives on its stack until the job has returned.
JobOutcome OutputJobRun::run(const std::string& clip, int32_t formats)
{
    DvAviFile reader;
    return run(clip, formats, reader);
}

JobOutcome OutputJobRun::run(const std::string& clip, int32_t formats, FrameSource& reader)
{
    settings.source = clip;
    settings.targetdir = folder.path();
    settings.pattern = "tape";
    settings.formats = formats;
    ReaderScanClip scanClip(reader);
    return ScanJob(settings, scanClip, &target, running).Run();
}
