// SPDX-License-Identifier: GPL-3.0-or-later
#include "job_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/window_messages.h"

namespace {

// Messages without a case here, such as WM_JOB_STAGE, print as plain "message", so add a case when
// a test has to tell them apart.
const char* MessageName(unsigned message)
{
    switch (message) {
        case WM_SCAN_POSITION:
            return "WM_SCAN_POSITION";
        case WM_SUBPICTURE_DONE:
            return "WM_SUBPICTURE_DONE";
        case WM_SCAN_ELAPSED:
            return "WM_SCAN_ELAPSED";
        case WM_SCAN_FINISHED:
            return "WM_SCAN_FINISHED";
        default:
            return "message";
    }
}

}  // namespace

// GoogleTest prints messages through this when a comparison fails, for example as
// WM_SCAN_POSITION(1, 24).
std::ostream& operator<<(std::ostream& out, const PostedMessage& posted)
{
    return out << MessageName(posted.message) << "(" << posted.wParam << ", " << posted.lParam
               << ")";
}

void RecordingTarget::post(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    const PostedMessage posted{message, wParam, lParam};
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(posted);
    }
    // The lock is released before this call. A handler may therefore ask for messages() or
    // count(), which lock the same mutex; calling it under the lock would block the thread on
    // itself.
    if (onPost) {
        onPost(posted);
    }
}

std::vector<PostedMessage> RecordingTarget::messages() const
{
    // The caller gets a copy made under the lock and can go through it while the job still posts.
    std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<PostedMessage> RecordingTarget::messagesOf(unsigned message) const
{
    std::vector<PostedMessage> found;
    // messages() does the locking. Taking the mutex here as well would deadlock, since it is not
    // recursive.
    for (const PostedMessage& posted : messages()) {
        if (posted.message == message) {
            found.push_back(posted);
        }
    }
    return found;
}

int RecordingTarget::count(unsigned message) const
{
    return static_cast<int>(messagesOf(message).size());
}

TimeTableClip::TimeTableClip(std::vector<std::optional<SYSTEMTIME>> times, double rate, int width,
                             int height)
    : m_times(std::move(times)), m_rate(rate), m_width(width), m_height(height)
{
}

bool TimeTableClip::Open(std::string_view path)
{
    // The path is kept even when opens is false, so a test can check what was asked for after a
    // failed Open.
    openedPath = std::string(path);
    m_open = opens;
    return opens;
}

bool TimeTableClip::RecordingTime(uint32_t frame, SYSTEMTIME& when)
{
    // A closed clip, a frame past the table and a row without a value all answer false and leave
    // when as it was.
    if (!m_open || frame >= m_times.size() || !m_times[frame]) {
        return false;
    }
    when = *m_times[frame];
    return true;
}

void AppendFrames(std::vector<std::optional<SYSTEMTIME>>& times, size_t count,
                  std::optional<SYSTEMTIME> when)
{
    times.insert(times.end(), count, when);
}

// A file that cannot be opened gives an empty string and no failure. Binary mode keeps each CR LF
// as it stands.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

ScriptLines ReadScript(const std::string& path)
{
    const std::string text = ReadWholeFile(path);
    ScriptLines lines;
    bool inEvents = false;
    size_t from = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        std::string line = text.substr(from, at - from);
        from = at + 2;
        (inEvents ? lines.events : lines.header).push_back(line);
        // The flag changes after the line was stored, so the "SP_NUMBER" line itself is the last
        // of the header and events begin with the line after it.
        inEvents = inEvents || line.rfind("SP_NUMBER", 0) == 0;
    }
    // Text after the last CR LF is in neither list. A missing or empty file passes, with 0 equal
    // to 0, and gives two empty lists.
    EXPECT_EQ(from, text.size()) << path << " has text after its last CR LF";
    return lines;
}

fixtures::DvClipRecipe TwoScenesNtsc()
{
    fixtures::DvClipRecipe recipe;
    recipe.system = fixtures::DvSystem::Ntsc;
    recipe.scenes = {fixtures::DvScene{45, fixtures::ClockReading{2003, 8, 15, 14, 45, 59}},
                     fixtures::DvScene{40, fixtures::ClockReading{2003, 8, 15, 14, 44, 0}}};
    return recipe;
}

fixtures::DvClipRecipe ThreeScenes(fixtures::AviProducer producer)
{
    fixtures::DvClipRecipe recipe;
    recipe.system = fixtures::DvSystem::Pal;
    recipe.producer = producer;
    // The scenes add up to 106 frames, numbered 0 to 105. The last has 26, one more than a PAL
    // second, so that a single frame falls into a new second at the very end.
    recipe.scenes = {
        fixtures::DvScene{40, fixtures::ClockReading{2003, 8, 15, 14, 45, 30}},
        fixtures::DvScene{10, fixtures::ClockReading{2069, 5, 5, 10, 0, 0}},
        fixtures::DvScene{30, fixtures::ClockReading{2003, 8, 15, 14, 47, 10}},
        fixtures::DvScene{26, fixtures::ClockReading{2003, 8, 16, 9, 0, 0}},
    };
    return recipe;
}
