// SPDX-License-Identifier: GPL-3.0-or-later
// The scan's read path on long clips that are not in the page cache: what
// the system holds in its cache (mincore) after each read shows what the
// reader asked for ahead, and the bytes the process read (/proc/self/io)
// show what it read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "reader/binary_file.h"
#include "reader/dv_avi_file.h"
#include "reader/dv_avi_parser.h"
#include "reader/dv_clip.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/sparse_avi_clip.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using fixtures::SparseAviLayout;
using fixtures::SparseAviOptions;

constexpr uint32_t kWindow = 8;

// The pages of a file that are in the page cache, as mincore sees them.
class CachedPages {
public:
    explicit CachedPages(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY))
    {
        const off_t size = m_fd < 0 ? 0 : ::lseek(m_fd, 0, SEEK_END);
        m_size = size > 0 ? static_cast<size_t>(size) : 0;
        if (m_size > 0) {
            m_map = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED, m_fd, 0);
        }
    }
    ~CachedPages()
    {
        if (m_map != MAP_FAILED) {
            ::munmap(m_map, m_size);
        }
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // Writes the file's pages out and drops them; false when the file
    // system keeps them (tmpfs holds its files in the cache).
    bool Evict()
    {
        ::fdatasync(m_fd);
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_DONTNEED);
        return !Holds(0);
    }
    bool Holds(uint64_t position) const
    {
        const long page = ::sysconf(_SC_PAGESIZE);
        const uint64_t start = position / page * page;
        unsigned char resident = 0;
        if (m_map == MAP_FAILED || start >= m_size ||
            ::mincore(static_cast<char*>(m_map) + start, 1, &resident) != 0) {
            return false;
        }
        return (resident & 1) != 0;
    }
    // The fetches asked for run on their own; a bounded wait for them.
    bool ComesToHold(uint64_t position) const
    {
        for (int i = 0; i < 500 && !Holds(position); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Holds(position);
    }

private:
    int m_fd;
    size_t m_size = 0;
    void* m_map = MAP_FAILED;
};

// The bytes this process has read through read system calls so far.
uint64_t BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "rchar:") {
            return value;
        }
    }
    return 0;
}

struct LongClip {
    std::string path;
    std::vector<uint64_t> positions;  // of each frame's data
};

LongClip MakeClip(const fixtures::TempDir& dir, SparseAviLayout layout, uint32_t frames)
{
    SparseAviOptions options{layout, fixtures::DvSystem::Pal, frames, {}, 25};
    options.first = fixtures::Moment(2002, 5, 7, 9, 0, 0);
    LongClip clip{dir.file("clip.avi"), {}};
    fixtures::SparseAviClip writer;
    if (writer.Write(clip.path, options)) {
        clip.positions = writer.framePositions();
    }
    return clip;
}

// The containers whose reader is not the AVI one share theirs; raw DV
// stands for them.
enum class Container { OpenDml, Idx1, RawDv };

struct Row {
    const char* name;
    Container container;
};
const Row kRows[] = {
    {"OpenDML", Container::OpenDml}, {"idx1", Container::Idx1}, {"raw DV", Container::RawDv}};

constexpr uint32_t kFrames = 100;

LongClip MakeClip(const fixtures::TempDir& dir, Container container)
{
    if (container != Container::RawDv) {
        return MakeClip(dir,
                        container == Container::OpenDml ? SparseAviLayout::OpenDmlType1
                                                        : SparseAviLayout::Idx1Type2,
                        kFrames);
    }
    fixtures::DvClipRecipe recipe;
    recipe.scenes[0].frames = kFrames;
    LongClip clip{fixtures::CachedRawDv(recipe), {}};
    for (uint32_t n = 0; n < kFrames && !clip.path.empty(); ++n) {
        clip.positions.push_back(uint64_t{n} * 144000);
    }
    return clip;
}

}  // namespace

// After frame n is read, the date packs of the frames up to the window
// after it are on their way into the cache, and nothing beyond; a reader
// without a window (the window's own) asks for nothing.
TEST(ScanReadAhead, TheFramesOfTheWindowAreFetchedAheadAndNoMore)
{
    for (const Row& row : kRows) {
        for (const uint32_t window : {kWindow, 0u}) {
            fixtures::TempDir dir;
            const LongClip clip = MakeClip(dir, row.container);
            ASSERT_EQ(clip.positions.size(), kFrames) << row.name;
            DvClip reader;
            reader.SetReadAhead(window);
            ASSERT_TRUE(reader.Open(clip.path)) << row.name;
            CachedPages cache(clip.path);
            if (!cache.Evict()) {
                GTEST_SKIP() << "the file system keeps every page cached";
            }
            SYSTEMTIME when;
            for (uint32_t n = 0; n < 3; ++n) {
                ASSERT_TRUE(reader.RecordingTime(n, when)) << row.name;
            }
            const uint32_t last = 2 + window;
            if (window > 0) {
                EXPECT_TRUE(cache.ComesToHold(clip.positions[last])) << row.name;
            }
            for (uint32_t n = last + 1; n < last + 4; ++n) {
                EXPECT_FALSE(cache.Holds(clip.positions[n])) << row.name << " frame " << n;
            }
        }
    }
}

// The window stops at a frame whose standard index chunk has not been read
// and fetches that chunk instead; once the scan is within half a window of
// it the reader reads the chunk ahead and the window goes on over the
// border, so the scan meets the first frames of the next chunk in the cache
// and reads nothing more than their date packs there.
TEST(ScanReadAhead, TheWindowGoesOnOverAStandardIndexChunksBorder)
{
    fixtures::TempDir dir;
    const LongClip clip = MakeClip(dir, SparseAviLayout::OpenDmlType1, 4100);
    ASSERT_EQ(clip.positions.size(), 4100u);
    BinaryFile file;
    ASSERT_TRUE(file.OpenExisting(clip.path));
    const auto parsed = ParseDvAvi(file);
    ASSERT_TRUE(parsed && parsed->superIndex);
    const auto first = parsed->superIndex->Locate(0);
    uint32_t boundary = 1;
    while (parsed->superIndex->Locate(boundary)->chunkOffset == first->chunkOffset) {
        ++boundary;
    }
    const uint64_t nextChunk = parsed->superIndex->Locate(boundary)->chunkOffset;

    DvAviFile reader;
    reader.SetReadAhead(kWindow);
    ASSERT_TRUE(reader.Open(clip.path));
    CachedPages cache(clip.path);
    if (!cache.Evict()) {
        GTEST_SKIP() << "the file system keeps every page cached";
    }
    SYSTEMTIME when;
    uint32_t n = boundary - kWindow;
    ASSERT_TRUE(reader.RecordingTime(n, when));
    EXPECT_TRUE(cache.ComesToHold(nextChunk));
    // The chunk lies just in front of the first frame it lists, on the
    // frame's page; the frame after it is on pages of its own.
    EXPECT_FALSE(cache.Holds(clip.positions[boundary + 1])) << "its position is not known yet";
    while (++n <= boundary - kWindow / 2) {
        ASSERT_TRUE(reader.RecordingTime(n, when)) << n;
    }
    EXPECT_TRUE(cache.ComesToHold(clip.positions[boundary + kWindow / 2]))
        << "the chunk was read ahead and the window went on";
    while (n < boundary) {
        ASSERT_TRUE(reader.RecordingTime(n++, when)) << n;
    }
    const uint64_t before = BytesReadSoFar();
    for (; n < boundary + 2; ++n) {
        ASSERT_TRUE(reader.RecordingTime(n, when)) << n;
    }
    // Their date packs, and the few bytes of /proc/self/io itself.
    EXPECT_LT(BytesReadSoFar() - before, 3 * kDatePackBytes) << "the chunk is not read again";
}

// The scan reads the date packs of each frame, not its whole first DIF
// sequence, in every container.
TEST(ScanReadAhead, AScanReadsOnlyTheDatePacksOfEachFrame)
{
    for (const Row& row : kRows) {
        fixtures::TempDir dir;
        const LongClip clip = MakeClip(dir, row.container);
        ASSERT_EQ(clip.positions.size(), kFrames) << row.name;
        DvClip reader;
        reader.SetReadAhead(kWindow);
        ASSERT_TRUE(reader.Open(clip.path)) << row.name;
        const uint64_t before = BytesReadSoFar();
        SYSTEMTIME when;
        for (uint32_t n = 0; n < kFrames; ++n) {
            ASSERT_TRUE(reader.RecordingTime(n, when)) << row.name << " frame " << n;
        }
        const uint64_t read = BytesReadSoFar() - before;
        // Frame 0 was read at the opening, and with it the OpenDML clip's
        // first index chunk. A whole head is 12000 bytes.
        EXPECT_GE(read, (kFrames - 1) * kDatePackBytes) << row.name;
        EXPECT_LE(read, kFrames * kDatePackBytes) << row.name;
    }
}
