// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error_box.h"

#include "platform/readable_text.h"

#include <cstdio>
#include <system_error>

#include "res/string_table.h"
#include "res/translatable.h"

namespace {

// Sends error boxes to one handler shared by the whole process, or to stderr when none is set. The
// Show functions turn a string number and its details into text and pass both to dispatch, which
// copies the handler under the slot's mutex. ErrorBoxRecorder installs itself as the handler and
// puts the former one back when destroyed, so nested recorders must end in reverse order.
struct HandlerSlot {
    std::mutex mutex;
    ErrorBoxHandler handler;
};

HandlerSlot& handlerSlot()
{
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    static HandlerSlot slot;
    return slot;
}

void dispatch(int stringId, const std::string& text)
{
    ErrorBoxHandler handler;
    {
        std::lock_guard lock(handlerSlot().mutex);
        handler = handlerSlot().handler;
    }
    // Called outside the lock: the window's handler blocks until the user
    // closes the box, and another thread may raise its own box meanwhile.
    if (handler) {
        handler(stringId, text);
    } else {
        PrintErrorBoxToStderr(stringId, text);
    }
}

// Replaces the placeholders "%s" of text one after the other; a value that
// itself holds "%s" is never searched again.
std::string fillIn(std::string text, std::initializer_list<std::string_view> values)
{
    // "%s: %s" with "a%s" and "b" gives "a%s: b", as the search resumes after the inserted value.
    // Values left over are dropped, and placeholders left over stay in the text.
    size_t from = 0;
    for (const std::string_view value : values) {
        const auto at = text.find("%s", from);
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

}  // namespace

void ShowErrorBox(int stringId)
{
    dispatch(stringId, std::string(StringResource(stringId)));
}

void ShowErrorBox(int stringId, std::string_view argument)
{
    dispatch(stringId, fillIn(std::string(StringResource(stringId)), {argument}));
}

void ShowErrorBox(int stringId, std::string_view argument, int reason)
{
    dispatch(stringId,
             fillIn(std::string(StringResource(stringId)), {argument, SystemErrorText(reason)}));
}

std::string FileFaultLine(const FileFault& fault)
{
    // An error number takes precedence over the hint; with neither, the line is the path alone.
    if (fault.error != 0) {
        return fault.path + ": " + SystemErrorText(fault.error);
    }
    return fault.hint.empty() ? fault.path : fault.path + ": " + fault.hint;
}

void ShowFileErrorBox(int stringId, const FileFault& fault)
{
    dispatch(stringId, std::string(StringResource(stringId)) + "\n" + FileFaultLine(fault));
}

void ShowFilledErrorBox(int stringId, const std::string& text)
{
    // The text is passed on as it stands, so a "%s" in it is not replaced.
    dispatch(stringId, text);
}

std::string SystemErrorText(int error)
{
    // The standard library's text is that of strerror, without its shared
    // buffer: boxes are raised on two threads.
    if (error == kErrorNotRegularFile) {
        // These two codes are the program's own, so they are tested before the number goes to the
        // standard library.
        return QT_TRANSLATE_NOOP("SystemError", "Not a regular file");
    }
    if (error == kErrorSymbolicLink) {
        return QT_TRANSLATE_NOOP("SystemError", "It is a symbolic link");
    }
    return std::generic_category().message(error);
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler)
{
    std::lock_guard lock(handlerSlot().mutex);
    // After the swap the parameter holds the former handler, which is returned so that the caller
    // can restore it.
    std::swap(handlerSlot().handler, handler);
    return handler;
}

void PrintErrorBoxToStderr(int /*stringId*/, const std::string& text)
{
    std::fprintf(stderr, "%s %s\n", std::string(StringResource(kStringErrorCaption)).c_str(),
                 ReadableText(text).c_str());
}

ErrorBoxRecorder::ErrorBoxRecorder()
{
    m_previous = SetErrorBoxHandler([this](int stringId, const std::string& text) {
        // Boxes may come from several threads. Both lists grow under one lock, so the same index
        // in each means the same box.
        std::lock_guard lock(m_mutex);
        m_numbers.push_back(stringId);
        m_texts.push_back(text);
    });
}

ErrorBoxRecorder::~ErrorBoxRecorder()
{
    SetErrorBoxHandler(std::move(m_previous));
}

std::vector<int> ErrorBoxRecorder::numbers() const
{
    std::lock_guard lock(m_mutex);
    // The copy is made while the lock is held, so the caller's list does not change as more boxes
    // arrive.
    return m_numbers;
}

std::vector<std::string> ErrorBoxRecorder::texts() const
{
    std::lock_guard lock(m_mutex);
    return m_texts;
}

void ErrorBoxRecorder::clear()
{
    std::lock_guard lock(m_mutex);
    m_numbers.clear();
    m_texts.clear();
}
