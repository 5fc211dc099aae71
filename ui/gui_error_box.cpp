// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gui_error_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>

#include "res/string_table.h"
#include "ui/error_box_relay.h"
#include "ui/translated_text.h"

namespace {

void Present(ErrorBoxRelay& relay, const GuiErrorBoxHandler::Presenter& presenter, int stringId,
             const std::string& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        PrintErrorBoxToStderr(stringId, text);
        return;
    }
    const QString message = TranslatedErrorText(stringId, text);
    if (QThread::currentThread() == app->thread()) {
        presenter(message);
        return;
    }
    // The worker waits: it must not go on reading a clip that just failed
    // before the user has seen why. Once the window's loop has ended no box
    // can be shown, and the text goes where the batch command puts it.
    if (!relay.showAndWait(message)) {
        PrintErrorBoxToStderr(stringId, text);
    }
}

}  // namespace

void ShowErrorMessageBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, TableText(kStringErrorCaption), text, QMessageBox::Ok);
    box.exec();
}

GuiErrorBoxHandler::GuiErrorBoxHandler(Presenter presenter)
    : m_relay(std::make_unique<ErrorBoxRelay>(presenter))
{
    m_previous = SetErrorBoxHandler(
        [relay = m_relay.get(), presenter = std::move(presenter)](
            int stringId, const std::string& text) { Present(*relay, presenter, stringId, text); });
}

void GuiErrorBoxHandler::releaseWaiters()
{
    m_relay->release();
}

GuiErrorBoxHandler::~GuiErrorBoxHandler()
{
    SetErrorBoxHandler(std::move(m_previous));
}
