// Placeholder: the parse and the frame reads are still to be written. The
// closed-state queries below are final.
#include "reader/dv_avi_file.h"

#include <cmath>
#include <cstdio>

bool DvAviFile::Open(std::string_view /*path*/)
{
    Close();
    return false;
}

void DvAviFile::Close()
{
    m_file.Close();
    m_isOpen = false;
    m_mainHeader = {};
    m_streamHeader = {};
    m_dvType = 0;
    m_formatHeader = {};
    m_indexKind = IndexKind::None;
    m_frameTable = {};
    m_superIndex = {};
    m_frameCount = 0;
    m_pal = -1;
    m_frameBuffer = {};
    m_bufferedFrame = -1;
}

double DvAviFile::FrameRate() const { return 0; }
int DvAviFile::FrameWidth() const { return 0; }
int DvAviFile::FrameHeight() const { return 0; }
double DvAviFile::Duration() const { return 0; }
std::string DvAviFile::DurationText() const { return "00:00:00.000"; }
uint32_t DvAviFile::FrameBytes() const { return 144000; }
std::optional<uint64_t> DvAviFile::FramePosition(uint32_t) { return std::nullopt; }
std::optional<std::span<const uint8_t>> DvAviFile::ReadFrame(uint32_t) { return std::nullopt; }
bool DvAviFile::ReadFrameHead(uint32_t, std::span<uint8_t, kFrameHeadBytes>) { return false; }
bool DvAviFile::RecordingTime(uint32_t, SYSTEMTIME&) { return false; }
