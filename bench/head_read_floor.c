// SPDX-License-Identifier: GPL-3.0-or-later
/* The floor of a recording-time scan as a whole process: read the first
 * 12000 bytes (the first DIF sequence) of every frame of a clip, and nothing
 * else.
 *   head_read_floor CLIP POSITIONS
 * POSITIONS holds each frame's data position in the clip, 64-bit
 * little-endian, in frame order. */
#define _FILE_OFFSET_BITS 64
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kHeadBytes = 12000 };

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: head_read_floor CLIP POSITIONS\n");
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
    static unsigned char head[kHeadBytes];
    for (size_t i = 0; i < count; ++i) {
        if (pread(clip, head, kHeadBytes, (off_t)positions[i]) != kHeadBytes) {
            fprintf(stderr, "frame %zu cannot be read\n", i);
            return 1;
        }
    }
    close(clip);
    free(positions);
    return 0;
}
