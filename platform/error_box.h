// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The program's one error box: a string-table text under the caption "Error!".
// Where it appears is decided by one process-wide handler: the window shows a
// modal message box, the batch command prints to standard error, tests record.
// The default handler prints "Error! <text>" to standard error.

using ErrorBoxHandler = std::function<void(int stringId, const std::string& text)>;

// Shows the text of string-table entry stringId (empty when there is none).
// Safe to call from any thread; returns when the handler has returned.
void ShowErrorBox(int stringId);

// The same for a text that names something (a file): its "%s" is replaced by
// argument.
void ShowErrorBox(int stringId, std::string_view argument);

// The same for a text that names a file and says why it failed: its first
// "%s" is replaced by argument, the next one by the system's text for the
// error number reason (as strerror gives it).
void ShowErrorBox(int stringId, std::string_view argument, int reason);

// What the second line of a box about a file says: its path and, where one is
// known, why it failed: the system's text for the error number, else the
// reader's hint (what it found wrong with the bytes).
struct FileFault {
    std::string path;
    int error = 0;     // errno, or one of the kError numbers below; 0: none
    std::string hint;  // "the file is empty"; used when error is 0
};

// "/home/u/clip.avi: No such file or directory", "/home/u/clip.avi: the
// file is empty", or the path alone.
std::string FileFaultLine(const FileFault& fault);

// The text of string-table entry stringId as it stands, and on a second line
// FileFaultLine of fault.
void ShowFileErrorBox(int stringId, const FileFault& fault);

// The same for a text of stringId that its owner has filled in already (one
// with other placeholders than "%s").
void ShowFilledErrorBox(int stringId, const std::string& text);

// The error number of a path that names something other than a regular file
// (a fifo, a device, a socket) where a file is read: the system has none of
// its own for that.
inline constexpr int kErrorNotRegularFile = -1;
// The error number of a symbolic link where the program writes a file of its
// own: the system's ELOOP would speak of a loop.
inline constexpr int kErrorSymbolicLink = -2;

// The system's text for an error number: "No such file or directory", and
// "Not a regular file" for kErrorNotRegularFile, "It is a symbolic link" for
// kErrorSymbolicLink.
std::string SystemErrorText(int error);

// Installs handler for the whole process and answers the one it replaces. An
// empty handler restores the default.
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);

// Prints "Error! <text>" and a line feed to standard error.
void PrintErrorBoxToStderr(int stringId, const std::string& text);

// Records every error box shown while it lives, from any thread, in place of
// the installed handler, which it restores on destruction.
class ErrorBoxRecorder {
public:
    ErrorBoxRecorder();
    ~ErrorBoxRecorder();
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    std::vector<int> numbers() const;
    std::vector<std::string> texts() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_numbers;
    std::vector<std::string> m_texts;
    ErrorBoxHandler m_previous;
};
