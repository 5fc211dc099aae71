// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/job_stage.h"

#include "res/translatable.h"

// Gives each stage its English name as a literal that QT_TRANSLATE_NOOP marks for Qt's translation
// tools without translating it here; a value outside the enumeration reaches the return behind the
// switch.
const char* JobStageName(JobStage stage)
{
    switch (stage) {
    case JobStage::Scanning: return QT_TRANSLATE_NOOP("JobStage", "scanning");
    case JobStage::Encoding: return QT_TRANSLATE_NOOP("JobStage", "encoding");
    case JobStage::Authoring: return QT_TRANSLATE_NOOP("JobStage", "authoring");
    case JobStage::Imaging: return QT_TRANSLATE_NOOP("JobStage", "writing the image");
    case JobStage::Muxing: return QT_TRANSLATE_NOOP("JobStage", "muxing");
    case JobStage::EncodingMp4: return QT_TRANSLATE_NOOP("JobStage", "encoding the MP4");
    }
    return "";
}
