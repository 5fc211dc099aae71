// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "job/job_outcome.h"
#include "platform/message_target.h"
#include "settings/settings_values.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "tests/fixtures/temp_dir.h"

// The scan job on a real clip with the real reader, writing into a target
// folder of its own, with a hook on every message it posts: the place where
// a test lets a fault happen at a chosen moment of the job.
class FaultJob : public MessageTarget {
public:
    // A sparse PAL clip of frameCount frames starting 2003-08-15 14:45:30 UTC,
    // a new recorded second every framesPerSecond frames, in a folder under
    // folderRoot.
    FaultJob(uint32_t frameCount, uint32_t framesPerSecond,
             const std::string& folderRoot = fixtures::TempRoot());

    void post(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    // Runs on the job's thread for every message, after it was counted.
    std::function<void(unsigned message, uintptr_t wParam, intptr_t lParam)> onPost;

    // Runs the job's body to its end, without a thread.
    JobOutcome Run();

    // The outputs the job writes (the format bits); the .sst alone unless set.
    void setFormats(int32_t formats) { m_settings.formats = formats; }
    // STOP, from any thread: the job ends at its next check of `running`.
    void Stop() { m_running = 0; }
    // A file of the target folder.
    std::string targetFile(const std::string& name) const
    {
        return m_settings.targetdir + "/" + name;
    }

    int finishedPosts() const;
    const std::string& clipPath() const { return m_clipPath; }
    const std::string& targetFolder() const { return m_settings.targetdir; }
    std::string scriptPath() const;
    std::string bitmapPath(int number) const;
    const std::vector<uint64_t>& framePositions() const { return m_clip.framePositions(); }
    // Lets the user "nobody" enter the folders and read the clip, for a job
    // run without root, and makes the target folder theirs when the tests run
    // as root.
    bool HandTargetToNobody() const;

private:
    fixtures::TempDir m_folder;
    std::string m_clipPath;
    fixtures::SparseDvClip m_clip;
    SettingsValues m_settings;
    std::atomic<int> m_running{0};
    mutable std::mutex m_mutex;
    int m_finished = 0;
};

// A script as the authoring tool reads it.
struct ScriptFile {
    std::vector<std::string> header;
    std::vector<std::string> events;  // without their CR LF
    bool endsWithWholeLine = false;   // the last byte ends a CR LF
    bool everyLineEndsInCrLf = false;
};
ScriptFile ReadScriptFile(const std::string& path);

// "n\tstart\tend\ttrip.000n.bmp"
std::string EventLine(int number, const std::string& start, const std::string& end);

// Whether the file is a whole subpicture: a BMP that Qt reads at 720 x 576.
bool IsWholeSubpicture(const std::string& path);
