// SPDX-License-Identifier: GPL-3.0-or-later
// orlecto-batch's media side (job/media_side.h): orlecto-media.so, opened
// the first time a run needs it (batch/media_module.h).
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "batch/loader_prefetch.h"
#include "batch/media_module.h"
#include "job/media_side.h"
#include "platform/module_folder.h"
#include "platform/readable_text.h"

namespace {

void SayCannotLoad(const std::string& path, const std::string& why)
{
    std::fprintf(stderr, "orlecto-batch: cannot load '%s': %s\n", ReadableText(path).c_str(),
                 ReadableText(why).c_str());
}

// The module beside the command, opened when first asked for and kept to
// the end (RTLD_NODELETE); null, having said why, when it cannot be used.
// Only its first opening sets FFmpeg's log quiet, as every program does at
// its start (RTLD_NOLOAD answers whether an earlier call opened it).
const MediaModule* OpenMediaModule()
{
    const std::string path = GetModuleFolder() + '/' + kMediaModuleFile;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    const bool first = handle == nullptr;
    if (first) {
        // FFmpeg's hundred and more libraries, a few seconds' worth of disk
        // round trips on a cold cache when the loader reads them in turn.
        PrefetchLoaderPages(path.c_str());
        handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    }
    if (handle == nullptr) {
        const char* why = ::dlerror();
        SayCannotLoad(path, why != nullptr ? why : "unknown reason");
        return nullptr;
    }
    using Entry = const MediaModule* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kMediaModuleEntry));
    const MediaModule* module = entry != nullptr ? entry() : nullptr;
    ::dlclose(handle);
    if (module == nullptr || module->size != sizeof(MediaModule) ||
        std::strcmp(module->version, ORLECTO_VERSION_TEXT) != 0) {
        SayCannotLoad(path, "it is not the module of Orlecto " ORLECTO_VERSION_TEXT);
        return nullptr;
    }
    if (first) {
        module->setDemuxerLogging(false);
    }
    return module;
}

// In place of a video output whose module cannot be opened: the job ends
// before the scan, as when an output cannot be created.
class UnloadedVideoOutput final : public SubtitleOutput {
public:
    std::optional<JobOutcome> Begin() override { return JobOutcome::ScriptNotCreated; }
    bool Event(const SubtitleEvent&, std::string_view) override { return false; }
    void Withdraw() override {}
    bool InPlace() override { return true; }
    void Finish() override {}
};

}  // namespace

DemuxedFrames MediaDemuxerIndex(std::string_view path, bool quickTime)
{
    const MediaModule* module = OpenMediaModule();
    return module != nullptr ? module->readDemuxerIndex(path, quickTime) : DemuxedFrames{};
}

// Quiet is what the module starts with, so only a verbose run opens it here.
void MediaDemuxerLogging(bool verbose)
{
    if (verbose) {
        if (const MediaModule* module = OpenMediaModule()) {
            module->setDemuxerLogging(true);
        }
    }
}

std::unique_ptr<SubtitleOutput> MediaVideoOutput(int32_t bit, const SettingsValues& settings,
                                                 OutputClip clip, SubpictureOutput* subpictures,
                                                 int32_t formats)
{
    const MediaModule* module = OpenMediaModule();
    if (module == nullptr) {
        return std::make_unique<UnloadedVideoOutput>();
    }
    return module->makeVideoOutput(bit, settings, clip, subpictures, formats);
}
