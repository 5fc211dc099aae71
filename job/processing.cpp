// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/processing.h"

#include "job/reader_scan_clip.h"
#include "job/scan_job.h"

#include <system_error>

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

void CProcessing::threadBody()
{
    ReaderScanClip clip(reader);
    ScanJob job(settings, clip, notifyWindow, running);
    m_outcome = job.Run();
    m_counts = job.Counts();
    m_alive.store(false, std::memory_order_release);
}
