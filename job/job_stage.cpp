// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/job_stage.h"

const char* JobStageName(JobStage stage)
{
    switch (stage) {
    case JobStage::Scanning: return "scanning";
    case JobStage::Encoding: return "encoding";
    case JobStage::Authoring: return "authoring";
    case JobStage::Imaging: return "writing the image";
    case JobStage::Muxing: return "muxing";
    }
    return "";
}
