// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/read_fault.h"

#include "res/translatable.h"

namespace {

// Pairs a file's path with the reason a message gives for its failure. ReadFault prefers the
// system's error code and otherwise hands over to EndFault, which takes its text from EndHint
// unless the file is empty.
const char* EndHint(ClipPart part)
{
    switch (part) {
        case ClipPart::Header:
            return QT_TRANSLATE_NOOP("FileFault", "the file ends inside its header");
        case ClipPart::Index:
            return QT_TRANSLATE_NOOP("FileFault", "the file ends before its index");
        case ClipPart::Frame:
            break;
    }
    return QT_TRANSLATE_NOOP("FileFault", "the file ends inside this frame");
}

}  // namespace

FileFault ReadFault(const BinaryFile& file, ClipPart part)
{
    // Call this before anything else can change the file's last error; 0 here is taken as the end
    // of the file.
    if (file.LastError() != 0) {
        return FileFault{file.Path(), file.LastError(), {}};
    }
    return EndFault(file, part);
}

FileFault EndFault(const BinaryFile& file, ClipPart part)
{
    return FileFault{file.Path(), 0, file.Size() == 0 ? QT_TRANSLATE_NOOP("FileFault", "the file is empty")
                                                 : EndHint(part)};
}

FileFault PathOnly(const BinaryFile& file)
{
    return FileFault{file.Path(), 0, {}};
}
