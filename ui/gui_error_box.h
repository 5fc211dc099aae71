// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/error_box.h"

class ErrorBoxRelay;

// Shows text in a modal message box with no owner window, the caption
// "Error!", the error icon and one OK button; returns when the user has
// closed it. GUI thread only.
void ShowErrorMessageBox(const QString& text);

// While it lives, every ShowErrorBox of the process is shown by presenter on
// the GUI thread. A box raised on the worker thread is handed to the GUI
// thread and the worker waits until it has been closed, so only the job
// stops; on the GUI thread the presenter runs at once. The GUI thread must
// therefore never wait for the worker without processing events.
// Tests pass a presenter that stands in for the user's click.
class GuiErrorBoxHandler {
public:
    using Presenter = std::function<void(const QString& text)>;

    explicit GuiErrorBoxHandler(Presenter presenter = ShowErrorMessageBox);
    ~GuiErrorBoxHandler();
    GuiErrorBoxHandler(const GuiErrorBoxHandler&) = delete;
    GuiErrorBoxHandler& operator=(const GuiErrorBoxHandler&) = delete;

    // For when the GUI thread's event loop has ended (the window's run is
    // over, or the application quit under it): a worker waiting for a box
    // goes on, and later boxes of the worker go to standard error, so the
    // GUI thread may then wait for the worker.
    void releaseWaiters();

private:
    std::unique_ptr<ErrorBoxRelay> m_relay;  // created and living on the GUI thread
    ErrorBoxHandler m_previous;
};
