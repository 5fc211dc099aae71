// SPDX-License-Identifier: GPL-3.0-or-later
/* The floor of a recording-time scan as a whole process: read the first
 * BYTES bytes of every frame of a clip, and nothing else.
 *   head_read_floor CLIP POSITIONS [BYTES WINDOW [fadvise|readahead]]
 * POSITIONS holds each frame's data position in the clip, 64-bit
 * little-endian, in frame order. BYTES is 12000 (the first DIF sequence)
 * unless given. With a WINDOW above 0 the loop asks the kernel, after each
 * read, for the BYTES at the frame WINDOW ahead (and at the start for the
 * first WINDOW frames), with posix_fadvise(WILLNEED) or readahead(2); the
 * clip is then opened as the reader opens it, with POSIX_FADV_RANDOM, so
 * nothing else is read ahead. */
#define _GNU_SOURCE
#define _FILE_OFFSET_BITS 64
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kHeadBytes = 12000 };

static void ask(int clip, int useReadahead, uint64_t position, size_t bytes)
{
    if (useReadahead) {
        readahead(clip, (off64_t)position, bytes);
    } else {
        posix_fadvise(clip, (off_t)position, (off_t)bytes, POSIX_FADV_WILLNEED);
    }
}

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5 && argc != 6) {
        fprintf(stderr,
                "usage: head_read_floor CLIP POSITIONS [BYTES WINDOW [fadvise|readahead]]\n");
        return 2;
    }
    const size_t bytes = argc > 3 ? (size_t)atol(argv[3]) : kHeadBytes;
    const size_t window = argc > 4 ? (size_t)atol(argv[4]) : 0;
    const int useReadahead = argc > 5 && strcmp(argv[5], "readahead") == 0;
    if (bytes == 0 || bytes > kHeadBytes) {
        fprintf(stderr, "BYTES must be 1 to %d\n", kHeadBytes);
        return 2;
    }
    const int list = open(argv[2], O_RDONLY);
    struct stat info;
    if (list < 0 || fstat(list, &info) != 0) {
        perror(argv[2]);
        return 1;
    }
    const size_t count = (size_t)info.st_size / sizeof(uint64_t);
    uint64_t* positions = malloc(count * sizeof(uint64_t) + 1);
    if (!positions ||
        read(list, positions, count * sizeof(uint64_t)) != (ssize_t)(count * sizeof(uint64_t))) {
        perror(argv[2]);
        return 1;
    }
    close(list);
    const int clip = open(argv[1], O_RDONLY);
    if (clip < 0) {
        perror(argv[1]);
        return 1;
    }
    if (window > 0) {
        posix_fadvise(clip, 0, 0, POSIX_FADV_RANDOM);
        for (size_t i = 1; i <= window && i < count; ++i) {
            ask(clip, useReadahead, positions[i], bytes);
        }
    }
    static unsigned char head[kHeadBytes];
    for (size_t i = 0; i < count; ++i) {
        if (pread(clip, head, bytes, (off_t)positions[i]) != (ssize_t)bytes) {
            fprintf(stderr, "frame %zu cannot be read\n", i);
            return 1;
        }
        if (window > 0 && i + window < count) {
            ask(clip, useReadahead, positions[i + window], bytes);
        }
    }
    close(clip);
    free(positions);
    return 0;
}
