// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/dvd_output.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "media/dvd_encoder.h"
#include "media/dvdauthor_runner.h"
#include "platform/error_box.h"
#include "res/string_table.h"

namespace {

// A DVD title holds at most 99 chapters.
constexpr size_t kMostChapters = 99;
constexpr const char* kImageProgram = "genisoimage";

// Meant for ends other than Done, which would also come out as WriteFailed; both callers check for
// Done first.
JobOutcome outcomeOf(ProgramEnd end)
{
    return end == ProgramEnd::Stopped ? JobOutcome::Stopped : JobOutcome::WriteFailed;
}

std::vector<uint32_t> sceneFrames(const std::vector<Scene>& scenes)
{
    std::vector<uint32_t> frames;
    for (const Scene& scene : scenes) {
        frames.push_back(scene.frame);
    }
    return frames;
}

}  // namespace

std::string DvdFolderPath(std::string_view targetdir, std::string_view pattern)
{
    return std::string(targetdir) + '/' + std::string(pattern) + ".dvd";
}

std::string DvdImagePath(std::string_view targetdir, std::string_view pattern)
{
    return std::string(targetdir) + '/' + std::string(pattern) + ".iso";
}

bool ProgramOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to the usual system folders, while one set to nothing is kept and
    // searched as a single empty entry.
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t from = 0;
    // The bound is inclusive so that an empty entry after a last colon is still looked at: "/bin:"
    // gives "/bin" and then "". With no colon left, from becomes size + 1 and the loop ends.
    while (from <= folders.size()) {
        const size_t colon = std::min(folders.find(':', from), folders.size());
        const std::string folder = folders.substr(from, colon - from);
        // An empty entry in PATH means the current folder.
        const std::string candidate = (folder.empty() ? "." : folder) + '/' + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        from = colon + 1;
    }
    return false;
}

// Keeps a reference to settings, which must outlive this object.
DvdOutput::DvdOutput(const SettingsValues& settings, OutputClip clip, bool image)
    : GatheredRunsOutput(settings, clip), m_settings(settings), m_clip(clip), m_image(image)
{
}

std::string DvdOutput::path(std::string_view suffix) const
{
    // The suffix is added to the folder's own name, so ".mpg" gives a file beside the folder,
    // "<pattern>.dvd.mpg", and "" gives the folder itself.
    return DvdFolderPath(m_settings.targetdir, m_settings.pattern) + std::string(suffix);
}

std::optional<JobOutcome> DvdOutput::Begin()
{
    std::vector<std::string> programs{"dvdauthor"};
    // The image program is asked for only when an image is wanted, so a folder alone needs just
    // dvdauthor.
    if (m_image) {
        programs.emplace_back(kImageProgram);
    }
    std::string missing;
    for (const std::string& program : programs) {
        if (!ProgramOnPath(program)) {
            if (!missing.empty()) {
                missing += " and ";
            }
            missing += program;
        }
    }
    if (!missing.empty()) {
        // No program name holds a space, so a space means that two names were joined by " and ".
        // The message then reads "dvdauthor and genisoimage are not installed (install the
        // packages ...)".
        const bool one = missing.find(' ') == std::string::npos;
        ShowErrorBox(kStringProgramMissing, missing + (one ? " is" : " are") +
                                                " not installed (install the package" +
                                                (one ? " " : "s ") + missing + ")");
        // No outcome is returned for this, so the scan goes on; the mark makes Complete fail
        // later, before any encoding.
        setUnusable();
    }
    return std::nullopt;
}

std::optional<JobOutcome> DvdOutput::Complete(const JobCompletion& completion)
{
    // No box here: Begin has already told the user about a missing program.
    if (!usable()) {
        return JobOutcome::WriteFailed;
    }
    DvdEncodeResult encoded;
    // The order matters: author needs the program stream and the picture format that encode
    // leaves, and writeImage needs the authored folder. The first step that fails ends the chain.
    if (const auto failed = encode(completion, encoded)) {
        return failed;
    }
    if (const auto failed = author(completion, encoded)) {
        return failed;
    }
    return m_image ? writeImage(completion) : std::nullopt;
}

std::optional<JobOutcome> DvdOutput::encode(const JobCompletion& completion,
                                            DvdEncodeResult& result)
{
    DvdEncodeRequest request;
    request.clip = m_settings.source;
    request.output = path(".mpg");
    // The encoder gets the start of every scene, while the limit on chapters is applied later, in
    // author.
    request.sceneStarts = sceneFrames(completion.scenes);
    request.palette = DvdPaletteOfColorTable();
    // The request borrows the subpictures and the running flag by pointer, so both must stay alive
    // during the encoding.
    request.subpictures = &subpictures();
    request.running = &completion.running;
    request.progress = [&completion](int64_t done, int64_t total) {
        // Without a known total there is nothing to divide by, so no progress is reported.
        // Multiplying before dividing keeps the integer result from dropping to 0: 50 of 200 gives
        // a quarter of kStageDone. The minimum holds it there if done passes total.
        if (total > 0) {
            completion.report(JobStage::Encoding,
                              static_cast<int>(std::min<int64_t>(kStageDone, done * kStageDone / total)));
        }
    };
    completion.report(JobStage::Encoding, 0);
    result = EncodeDvdTitle(request);
    // A stop is not an error, so it returns its own outcome without a box.
    if (result.end == DvdEncodeResult::End::Stopped) {
        return JobOutcome::Stopped;
    }
    if (result.end != DvdEncodeResult::End::Done) {
        ShowErrorBox(kStringDvdNotMade, result.error);
        return JobOutcome::WriteFailed;
    }
    return std::nullopt;
}

std::optional<JobOutcome> DvdOutput::author(const JobCompletion& completion,
                                            const DvdEncodeResult& encoded)
{
    DvdTitleLayout layout;
    layout.programStream = path(".mpg");
    // Made by the same call as the palette given to the encoder, so the subpictures' color indexes
    // mean the same in both steps.
    layout.palette = DvdPaletteOfColorTable();
    for (const Scene& scene : ChapterScenes(completion.scenes, kMostChapters)) {
        layout.chapterStarts.push_back(scene.frame);
    }
    // The format comes from the encoder's result, so the title is described as it was really
    // encoded.
    layout.pal = encoded.pal;
    layout.wide = encoded.wide;
    layout.hasSubpictures = true;
    layout.subpicturesShown = m_settings.dvdsubon != 0;
    layout.language = m_settings.dvdlanguage;
    completion.report(JobStage::Authoring, 0);
    const AuthoringResult authored =
        RunDvdauthor(layout, path(""), path(""), &completion.running);
    // Removed before the result is looked at, so the intermediate stream goes away whether
    // authoring worked, failed or was stopped.
    std::remove(layout.programStream.c_str());
    if (authored.end != ProgramEnd::Done) {
        if (authored.end != ProgramEnd::Stopped) {
            ShowErrorBox(kStringDvdNotMade, authored.message);
        }
        return outcomeOf(authored.end);
    }
    completion.report(JobStage::Authoring, kStageDone);
    return std::nullopt;
}

std::optional<JobOutcome> DvdOutput::writeImage(const JobCompletion& completion)
{
    completion.report(JobStage::Imaging, 0);
    // Reads the folder that author has just made, and names the disc after the pattern.
    const AuthoringResult written =
        WriteDvdImage(path(""), DvdImagePath(m_settings.targetdir, m_settings.pattern),
                      m_settings.pattern, &completion.running);
    if (written.end != ProgramEnd::Done) {
        // As in author, a stop shows no box; only a real failure is told.
        if (written.end != ProgramEnd::Stopped) {
            ShowErrorBox(kStringDvdNotMade, written.message);
        }
        return outcomeOf(written.end);
    }
    completion.report(JobStage::Imaging, kStageDone);
    return std::nullopt;
}
