#include "bench/sparse_dv_clip.h"

#include <array>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include "reader/recording_date.h"

namespace {

constexpr uint32_t kChunkHeaderBytes = 8;
// Each chunk holds the first DIF sequence only; the reader reads no more for
// a recording time.
constexpr uint32_t kChunkDataBytes = kFrameHeadBytes;

void PutLe32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

void PutTag(uint8_t* at, const char* tag) { std::memcpy(at, tag, 4); }

uint8_t Bcd(int value) { return static_cast<uint8_t>((value / 10) << 4 | value % 10); }

// RIFF "AVI " with LIST hdrl (avih, LIST strl with strh and strf) and the
// start of LIST movi; sizes that depend on the frame count are filled in.
std::vector<uint8_t> AviHead(uint32_t frameCount, uint64_t moviBytes, uint64_t fileBytes)
{
    std::vector<uint8_t> head(12 + 12 + (8 + 56) + 12 + (8 + 56) + (8 + 32) + 12, 0);
    uint8_t* p = head.data();
    PutTag(p, "RIFF");
    PutLe32(p + 4, static_cast<uint32_t>(fileBytes - 8));
    PutTag(p + 8, "AVI ");
    const uint32_t hdrlBytes = 4 + (8 + 56) + 12 + (8 + 56) + (8 + 32);
    PutTag(p + 12, "LIST");
    PutLe32(p + 16, hdrlBytes);
    PutTag(p + 20, "hdrl");
    uint8_t* avih = p + 24;
    PutTag(avih, "avih");
    PutLe32(avih + 4, 56);
    PutLe32(avih + 8 + 0, 40000);  // microseconds per frame
    PutLe32(avih + 8 + 16, frameCount);
    PutLe32(avih + 8 + 24, 1);  // streams
    PutLe32(avih + 8 + 32, 720);
    PutLe32(avih + 8 + 36, 576);
    uint8_t* strl = avih + 8 + 56;
    PutTag(strl, "LIST");
    PutLe32(strl + 4, 4 + (8 + 56) + (8 + 32));
    PutTag(strl + 8, "strl");
    uint8_t* strh = strl + 12;
    PutTag(strh, "strh");
    PutLe32(strh + 4, 56);
    PutTag(strh + 8 + 0, "iavs");
    PutTag(strh + 8 + 4, "dvsd");
    PutLe32(strh + 8 + 20, 1);
    PutLe32(strh + 8 + 24, SparseDvClip::kFramesPerSecond);
    PutLe32(strh + 8 + 32, frameCount);
    uint8_t* strf = strh + 8 + 56;
    PutTag(strf, "strf");
    PutLe32(strf + 4, 32);  // DVINFO, unused by the reader
    uint8_t* movi = strf + 8 + 32;
    PutTag(movi, "LIST");
    PutLe32(movi + 4, static_cast<uint32_t>(moviBytes));
    PutTag(movi + 8, "movi");
    return head;
}

// Bytes 448 to 467 of the first DIF sequence: in DIF block 5 (the third VAUX
// block), pack 9 "VAUX source" with the 50-field flag, pack 11 "recording
// date" and pack 12 "recording time", BCD.
std::array<uint8_t, 20> VauxPacks(const std::tm& when)
{
    std::array<uint8_t, 20> packs{};
    packs.fill(0xFF);
    packs[0] = 0x60;   // VAUX source pack
    packs[3] = 0x20;   // byte 451, bit 5: 50 fields
    packs[10] = 0x62;  // recording date pack
    packs[12] = Bcd(when.tm_mday);
    packs[13] = Bcd(when.tm_mon + 1);
    packs[14] = Bcd(when.tm_year % 100);
    packs[15] = 0x63;  // recording time pack
    packs[17] = Bcd(when.tm_sec);
    packs[18] = Bcd(when.tm_min);
    packs[19] = Bcd(when.tm_hour);
    return packs;
}

bool PutAt(int fd, const void* bytes, size_t count, uint64_t at)
{
    return ::pwrite(fd, bytes, count, static_cast<off_t>(at)) == static_cast<ssize_t>(count);
}

}  // namespace

bool SparseDvClip::Write(const std::string& path, uint32_t frameCount, const SYSTEMTIME& first)
{
    const uint64_t chunkBytes = kChunkHeaderBytes + kChunkDataBytes;
    const uint64_t moviBytes = 4 + chunkBytes * frameCount;
    const uint64_t headBytes = AviHead(0, 0, 0).size();
    const uint64_t moviStart = headBytes - 12;  // the "LIST" of movi
    const uint64_t idx1At = headBytes + chunkBytes * frameCount;
    const uint64_t fileBytes = idx1At + 8 + 16ull * frameCount;
    if (fileBytes > UINT32_MAX) {
        return false;  // idx1 offsets are 32-bit
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = ::ftruncate(fd, static_cast<off_t>(fileBytes)) == 0;
    const auto head = AviHead(frameCount, moviBytes, fileBytes);
    ok = ok && PutAt(fd, head.data(), head.size(), 0);

    std::tm moment{};
    moment.tm_year = first.wYear - 1900;
    moment.tm_mon = first.wMonth - 1;
    moment.tm_mday = first.wDay;
    moment.tm_hour = first.wHour;
    moment.tm_min = first.wMinute;
    moment.tm_sec = first.wSecond;
    const std::time_t start = ::timegm(&moment);
    std::vector<uint8_t> index(8 + 16ull * frameCount, 0);
    PutTag(index.data(), "idx1");
    PutLe32(index.data() + 4, 16 * frameCount);
    m_framePositions.assign(frameCount, 0);
    for (uint32_t frame = 0; ok && frame < frameCount; ++frame) {
        const uint64_t chunkAt = headBytes + chunkBytes * frame;
        const std::time_t second = start + frame / kFramesPerSecond;
        std::tm when{};
        ::gmtime_r(&second, &when);
        uint8_t chunkHead[8];
        PutTag(chunkHead, "00db");
        PutLe32(chunkHead + 4, kChunkDataBytes);
        const auto packs = VauxPacks(when);
        ok = PutAt(fd, chunkHead, sizeof chunkHead, chunkAt) &&
             PutAt(fd, packs.data(), packs.size(), chunkAt + kChunkHeaderBytes + 448);
        uint8_t* entry = index.data() + 8 + 16ull * frame;
        PutTag(entry, "00db");
        PutLe32(entry + 4, 0x10);
        PutLe32(entry + 8, static_cast<uint32_t>(chunkAt - (moviStart + 8)));
        PutLe32(entry + 12, kChunkDataBytes);
        m_framePositions[frame] = chunkAt + kChunkHeaderBytes;
    }
    ok = ok && PutAt(fd, index.data(), index.size(), idx1At);
    return ::close(fd) == 0 && ok;
}
