// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/source_page.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "platform/message_target.h"
#include "platform/window_messages.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "settings/settings.h"
#include "ui/clip_facts.h"

namespace {

using namespace control_id::source_page;

}  // namespace

CSourcePage::CSourcePage(MessageTarget& owner) : CPage(kDialogSourcePage), m_owner(owner) {}

void CSourcePage::initPage(QWidget& page)
{
    if (auto* choose = FindControlAs<QPushButton>(page, kChooseButton)) {
        QObject::connect(choose, &QPushButton::clicked, &page, [this] { onChooseSource(); });
    }
    fillControls();
}

void CSourcePage::fillControls()
{
    QWidget* page = window();
    if (page == nullptr) {
        return;
    }
    SetControlText(FindControl(*page, kPathField), QString::fromStdString(g_pSettings->source));
    SetControlText(FindControl(*page, kFormatText), m_strFormat);
    SetControlText(FindControl(*page, kDurationText), m_strDuration);
    SetControlText(FindControl(*page, kTypeText), m_strType);
}

void CSourcePage::onChooseSource()
{
    const std::string& source = g_pSettings->source;
    const QString startFolder = ExistingFolderOrHome(
        source.empty() ? source
                       : QFileInfo(QString::fromStdString(source)).absolutePath().toStdString());
    const QString chosen = m_chooseFile(window(), startFolder);
    if (chosen.isEmpty()) {
        return;
    }
    openClip(QDir::cleanPath(QFileInfo(chosen).absoluteFilePath()).toStdString());
}

bool CSourcePage::openClip(const std::string& path)
{
    if (!g_pSettings->clip.Open(path)) {
        return false;
    }
    g_pSettings->source = path;
    const ClipFacts facts = FactsOf(g_pSettings->clip);
    m_strFormat = facts.format;
    m_strDuration = facts.duration;
    m_strType = facts.type;
    fillControls();
    m_owner.post(WM_CLIP_OPENED, 0, 0);
    return true;
}
