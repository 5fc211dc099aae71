// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/processing.h"

#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "platform/window_messages.h"

#include <optional>
#include <system_error>
#include <utility>

namespace {

// Passes the job's messages on, all but its end, which the thread posts
// itself once it is done with everything the owner may destroy.
class FinishHeldBack : public MessageTarget {
public:
    explicit FinishHeldBack(MessageTarget& receiver) : m_receiver(receiver) {}

    void post(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        if (message == WM_SCAN_FINISHED) {
            m_finished = true;
            return;
        }
        m_receiver.post(message, wParam, lParam);
    }
    bool finished() const { return m_finished; }

private:
    MessageTarget& m_receiver;
    bool m_finished = false;
};

}  // namespace

CProcessing::~CProcessing()
{
    // Only an owner that broke the rule above gets here with a live thread;
    // stopping the job is better than ending the process.
    if (m_thread.joinable()) {
        running = 0;
    }
    Join();
}

bool CProcessing::Start()
{
    if (m_thread.joinable() || IsAlive()) {
        return false;
    }
    m_alive.store(true, std::memory_order_release);
    try {
        m_thread = std::thread([this] { threadBody(); });
    } catch (const std::system_error&) {
        // No thread could be made (resources exhausted): the job never ran.
        m_alive.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

void CProcessing::Join()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

// The job's end is one message, posted after the alive flag is cleared, so a
// receiver that sees it finds the thread done and may join it at once.
void CProcessing::threadBody()
{
    MessageTarget* const receiver = notifyWindow;
    std::optional<FinishHeldBack> held;
    if (receiver != nullptr) {
        held.emplace(*receiver);
    }
    {
        ReaderScanClip clip(reader);
        ScanJob job(settings, clip, held ? &*held : nullptr, running);
        job.SetBeforeDrawing(std::move(beforeDrawing));
        m_outcome = job.Run();
        m_counts = job.Counts();
    }
    const bool finished = held && held->finished();
    m_alive.store(false, std::memory_order_release);
    // From here on only locals: the owner may be destroying this object.
    if (finished) {
        receiver->post(WM_SCAN_FINISHED, 0, 0);
    }
}
