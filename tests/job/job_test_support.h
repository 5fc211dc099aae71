// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "job/scan_clip.h"
#include "platform/message_target.h"
#include "platform/system_time.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/temp_dir.h"

struct PostedMessage {
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;

    friend bool operator==(const PostedMessage&, const PostedMessage&) = default;
};
std::ostream& operator<<(std::ostream& out, const PostedMessage& posted);

// Keeps every message posted to it, from any thread. onPost, when set, runs
// on the poster's thread after the message was kept (a test's STOP button).
class RecordingTarget : public MessageTarget {
public:
    void post(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    std::vector<PostedMessage> messages() const;
    std::vector<PostedMessage> messagesOf(unsigned message) const;
    int count(unsigned message) const;

    std::function<void(const PostedMessage&)> onPost;

private:
    mutable std::mutex m_mutex;
    std::vector<PostedMessage> m_messages;
};

// A clip given as a table of recording times, one row per frame; a row
// without a value is a frame without recording time.
class TimeTableClip : public ScanClip {
public:
    explicit TimeTableClip(std::vector<std::optional<SYSTEMTIME>> times, double rate = 25,
                           int width = 720, int height = 576);

    bool Open(std::string_view path) override;
    void Close() override { m_open = false; }
    uint32_t FrameCount() const override { return static_cast<uint32_t>(m_times.size()); }
    double FrameRate() const override { return m_rate; }
    int FrameWidth() const override { return m_width; }
    int FrameHeight() const override { return m_height; }
    bool RecordingTime(uint32_t frame, SYSTEMTIME& when) override;

    bool opens = true;  // what Open answers
    bool isOpen() const { return m_open; }
    std::string openedPath;

private:
    std::vector<std::optional<SYSTEMTIME>> m_times;
    double m_rate;
    int m_width;
    int m_height;
    bool m_open = false;
};

using fixtures::Moment;

// Three recordings on two days with a stretch between them whose camcorder
// clock read 2069: two-digit year 69, which lies past 2038 and so gives no
// recording time. Frames: 0-24 at 14:45:30, 25-39 at :31, 40-49 none,
// 50-74 at 14:47:10, 75-79 at :11, 80-104 on the next day at 09:00:00, and
// the last frame, 105, at 09:00:01.
fixtures::DvClipRecipe ThreeScenes(fixtures::AviProducer producer);

// An NTSC clip of two scenes on one day, 45 frames from 14:45:59 and 40
// from 14:44:00: the camcorder's clock goes back between them.
fixtures::DvClipRecipe TwoScenesNtsc();

// count frames of the same recording time.
void AppendFrames(std::vector<std::optional<SYSTEMTIME>>& times, size_t count,
                  std::optional<SYSTEMTIME> when);

// A script read back: its header lines and its event lines, CR LF removed.
struct ScriptLines {
    std::vector<std::string> header;
    std::vector<std::string> events;
};
// Splits at the "SP_NUMBER" column line; fails the test when a line does not
// end in CR LF.
ScriptLines ReadScript(const std::string& path);

std::string ReadWholeFile(const std::string& path);
