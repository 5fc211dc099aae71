#include "ui/gui_error_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "res/string_table.h"

namespace {

QString ErrorCaption()
{
    const std::string_view caption = StringResource(kStringErrorCaption);
    return QString::fromUtf8(caption.data(), qsizetype(caption.size()));
}

// The worker's side of a box shown on the GUI thread: it waits until the box
// has been closed. The GUI thread signals through the guard, which goes away
// with the queued call, so the worker is released also when the application
// drops the call unrun because it is shutting down.
class BoxClosed {
public:
    void signal()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }

    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_closed; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_closed = false;
};

class SignalOnDestruction {
public:
    explicit SignalOnDestruction(std::shared_ptr<BoxClosed> closed) : m_closed(std::move(closed)) {}
    SignalOnDestruction(SignalOnDestruction&&) = default;
    ~SignalOnDestruction()
    {
        if (m_closed) {
            m_closed->signal();
        }
    }

private:
    std::shared_ptr<BoxClosed> m_closed;
};

void Present(const GuiErrorBoxHandler::Presenter& presenter, int stringId, const std::string& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        PrintErrorBoxToStderr(stringId, text);
        return;
    }
    QString message = QString::fromStdString(text);
    if (QThread::currentThread() == app->thread()) {
        presenter(message);
        return;
    }
    // The worker waits: it must not go on reading a clip that just failed
    // before the user has seen why. The call owns copies of what it shows, so
    // nothing on the worker's stack is touched from the GUI thread.
    auto closed = std::make_shared<BoxClosed>();
    QMetaObject::invokeMethod(
        app,
        [presenter, message = std::move(message), guard = SignalOnDestruction(closed)] {
            presenter(message);
        },
        Qt::QueuedConnection);
    closed->wait();
}

}  // namespace

void ShowErrorMessageBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ErrorCaption(), text, QMessageBox::Ok);
    box.exec();
}

GuiErrorBoxHandler::GuiErrorBoxHandler(Presenter presenter)
{
    m_previous = SetErrorBoxHandler(
        [presenter = std::move(presenter)](int stringId, const std::string& text) {
            Present(presenter, stringId, text);
        });
}

GuiErrorBoxHandler::~GuiErrorBoxHandler()
{
    SetErrorBoxHandler(std::move(m_previous));
}
