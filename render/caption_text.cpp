// Placeholder until the date and time pictures land.
#include "render/caption_text.h"

void FormatCaption(SettingsValues&, const SYSTEMTIME&, std::string& out, const QLocale&)
{
    out.clear();
}
