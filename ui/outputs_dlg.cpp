// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/outputs_dlg.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <array>

#include "job/output_formats.h"
#include "settings/choices.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "ui/dialog_builder.h"

namespace {

using namespace control_id::outputs_dialog;
// Edits a private copy of the output choices: the constructor takes the values in, and apply()
// hands the copy out. fillControls() and readControls() move data in opposite directions between
// the members and the controls, so a handler has to read before it fills or text just typed is
// overwritten. A click on an output box goes through onOutputClicked(), which settles the set of
// formats and then refreshes what is open. Boxes and format bits are matched by name through
// kOutputBoxes and kOutputFormats.
constexpr int kSceneGapEdit = kSceneGapField;
constexpr int kSubtitlesOnBox = kSubtitlesShownCheck;
constexpr int kLanguageEdit = kLanguageField;
constexpr int kMkvSubtitlesOnBox = kMkvSubtitlesShownCheck;
constexpr int kMp4QualityEdit = kMp4QualityField;
constexpr int kOkButton = control_id::kOk;
constexpr int kCancelButton = control_id::kCancel;
// The longest scene gap the settings take: a year.
constexpr int kLongestSceneGap = 366 * 24 * 60 * 60;

// A box's output is the one its name names.
int32_t FormatOfBox(const OutputBox& box)
{
    for (const OutputFormat& format : kOutputFormats) {
        if (format.name == box.name) {
            return format.bit;
        }
    }
    // 0 is no bit at all: a box without a matching format adds nothing to the set and is shown
    // unchecked.
    return 0;
}

// The reverse of FormatOfBox(), found by trying each box; 0 when no box stands for the bit.
int BoxOf(int32_t bit)
{
    for (const OutputBox& box : kOutputBoxes) {
        if (FormatOfBox(box) == bit) {
            return box.id;
        }
    }
    return 0;
}

bool isLanguage(const std::string& code)
{
    // The length is tested first, so both letters exist when they are read. "en" passes; "EN", "e"
    // and "eng" do not.
    return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' &&
           code[1] <= 'z';
}

}  // namespace

QString OutputsLine(int32_t formats)
{
    return QString::fromStdString(FormatListText(EffectiveFormats(formats)))
        .replace(QLatin1Char(','), QLatin1String(", "));
}

COutputsDlg::COutputsDlg(const SettingsValues& values, QWidget* parent)
    : QDialog(parent),
      m_formats(EffectiveFormats(values.formats)),
      m_sceneGap(values.scenegap),
      m_subtitlesOn(values.dvdsubon != 0 ? 1 : 0),
      m_language(isLanguage(values.dvdlanguage) ? values.dvdlanguage : ""),
      m_mkvSubtitlesOn(values.mkvsubon != 0 ? 1 : 0),
      m_mp4Quality(std::clamp(values.mp4crf, 0, kWorstMp4Quality))
{
    // The controls exist only after this, so the lookups below must follow it.
    BuildDialog(*this, *FindDialogTemplate(kDialogOutputs));
    for (const OutputBox& box : kOutputBoxes) {
        const int id = box.id;
        // clicked comes from the user alone, while setChecked() does not emit it, so
        // fillControls() can set the boxes without calling the handler again.
        connect(FindControlAs<QAbstractButton>(*this, id), &QAbstractButton::clicked, this,
                [this, id] { onOutputClicked(id); });
    }
    auto* language = FindControlAs<QLineEdit>(*this, kLanguageEdit);
    language->setMaxLength(2);
    // Capitals and an empty field are let through here; readControls() lowers the case and drops a
    // single letter.
    language->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z]{0,2}")), language));
    // Eight digits are just enough for the longest gap, 31622400 seconds.
    FindControlAs<QLineEdit>(*this, kSceneGapEdit)->setMaxLength(8);
    FindControlAs<QLineEdit>(*this, kMp4QualityEdit)->setMaxLength(2);
    connect(FindControlAs<QPushButton>(*this, kOkButton), &QPushButton::clicked, this, [this] {
        // Option text reaches the members only through a read, so this must come before the dialog
        // closes.
        readControls();
        accept();
    });
    connect(FindControlAs<QPushButton>(*this, kCancelButton), &QPushButton::clicked, this,
            &QDialog::reject);
    fillControls();
}

void COutputsDlg::fillControls()
{
    for (const OutputBox& box : kOutputBoxes) {
        FindControlAs<QAbstractButton>(*this, box.id)->setChecked((m_formats & FormatOfBox(box)) != 0);
    }
    SetControlText(FindControl(*this, kSceneGapEdit), QString::number(m_sceneGap));
    FindControlAs<QAbstractButton>(*this, kSubtitlesOnBox)->setChecked(m_subtitlesOn != 0);
    SetControlText(FindControl(*this, kLanguageEdit), QString::fromStdString(m_language));
    FindControlAs<QAbstractButton>(*this, kMkvSubtitlesOnBox)->setChecked(m_mkvSubtitlesOn != 0);
    SetControlText(FindControl(*this, kMp4QualityEdit), QString::number(m_mp4Quality));
    // Each option is open only while an output that uses it is chosen.
    const bool scenes = (m_formats & (kFormatChapters | kFormatDvd | kFormatMkv | kFormatMp4)) != 0;
    const bool disc = (m_formats & kFormatDvd) != 0;
    const bool file = (m_formats & kFormatMkv) != 0;
    // A closed option keeps its value and is still read, so it comes back unchanged when its
    // output is chosen again.
    FindControl(*this, kSceneGapEdit)->setEnabled(scenes);
    FindControl(*this, kSubtitlesOnBox)->setEnabled(disc);
    FindControl(*this, kLanguageEdit)->setEnabled(disc || file);
    FindControl(*this, kMkvSubtitlesOnBox)->setEnabled(file);
    FindControl(*this, kMp4QualityEdit)->setEnabled((m_formats & kFormatMp4) != 0);
}

// The image is made from the folder: checking it checks the folder, and
// clearing the folder clears the image. The last output checked stays.
void COutputsDlg::onOutputClicked(int id)
{
    // Saves what was typed in the option fields, which fillControls() rewrites at the end.
    readControls();
    int32_t formats = 0;
    for (const OutputBox& box : kOutputBoxes) {
        if (FindControlAs<QAbstractButton>(*this, box.id)->isChecked()) {
            formats |= FormatOfBox(box);
        }
    }
    // The clicked box decides which way the pair is settled. With the image checked and the folder
    // clear, a click on the image adds the folder, while a click on the folder takes the image
    // away.
    if (id == BoxOf(kFormatIso) && (formats & kFormatIso)) {
        formats |= kFormatDvd;
    }
    if (id == BoxOf(kFormatDvd) && !(formats & kFormatDvd)) {
        formats &= ~kFormatIso;
    }
    // An empty set is not stored, and fillControls() then checks the old boxes again. With only
    // folder and image chosen, clearing the folder leaves 0, so both come back.
    if (formats != 0) {
        m_formats = formats;
    }
    fillControls();
}

void COutputsDlg::readControls()
{
    bool number = false;
    const int gap = ControlText(FindControl(*this, kSceneGapEdit)).toInt(&number);
    // A failed conversion yields 0, which must not replace the earlier gap; an empty field
    // therefore changes nothing. 99999999 is cut to 31622400.
    if (number) {
        m_sceneGap = std::clamp(gap, 0, kLongestSceneGap);
    }
    const int quality = ControlText(FindControl(*this, kMp4QualityEdit)).toInt(&number);
    if (number) {
        m_mp4Quality = std::clamp(quality, 0, kWorstMp4Quality);
    }
    m_subtitlesOn = FindControlAs<QAbstractButton>(*this, kSubtitlesOnBox)->isChecked() ? 1 : 0;
    // "EN" is stored as "en"; an incomplete code such as "e" becomes empty instead of keeping the
    // old one.
    const std::string language =
        ControlText(FindControl(*this, kLanguageEdit)).toLower().toStdString();
    m_language = isLanguage(language) ? language : "";
    m_mkvSubtitlesOn =
        FindControlAs<QAbstractButton>(*this, kMkvSubtitlesOnBox)->isChecked() ? 1 : 0;
}

// Copies the members as the last readControls() left them; it does not look at the controls
// itself.
void COutputsDlg::apply(SettingsValues& values) const
{
    values.formats = m_formats;
    values.scenegap = m_sceneGap;
    values.dvdsubon = m_subtitlesOn;
    values.dvdlanguage = m_language;
    values.mkvsubon = m_mkvSubtitlesOn;
    values.mp4crf = m_mp4Quality;
}
