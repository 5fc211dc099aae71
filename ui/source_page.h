// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

#include "ui/page.h"
#include "ui/platform_dialogs.h"

class MessageTarget;

// The first page (template 113): the user picks the DV clip, which is opened
// in the settings record's reader, and sees its path and facts. A clip opened
// is reported to the owner with WM_CLIP_OPENED.
class CSourcePage : public CPage {
public:
    explicit CSourcePage(MessageTarget& owner);

    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // "Source AVI ...": the chooser, then openClip with its answer.
    void onChooseSource();
    // Opens path in the settings record's reader. On success source, the
    // shown path and the facts take the clip's and WM_CLIP_OPENED is posted;
    // on failure (the reader has shown why) they keep what they held.
    bool openClip(const std::string& path);

    // Empty until the first clip opens, then those of the last clip opened.
    QString m_strFormat;
    QString m_strDuration;
    QString m_strType;

protected:
    void initPage(QWidget& page) override;

private:
    void fillControls();

    MessageTarget& m_owner;
    FileChooser m_chooseFile = ChooseClipFile;
};
