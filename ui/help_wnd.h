// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The program's help window: the compiled-in help pages in a browser that
// follows their links. It belongs to the window it was opened from, stays
// open beside it and deletes itself when closed.
class CHelpWnd : public QWidget {
    Q_OBJECT

public:
    explicit CHelpWnd(QWidget* owner);

    void showTopic(const QUrl& page);
    QUrl topic() const;
    QTextBrowser* browser() const { return m_browser; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* m_browser;
};
