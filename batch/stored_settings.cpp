// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/stored_settings.h"

#include "settings/persisted_values.h"
#include "settings/settings.h"

// Reads the file into a fresh record, puts the caller's source, target folder and pattern back
// over what was loaded, and assigns the whole at the end; an unusable file returns before values
// is touched.
StoredSettings LoadStoredSettings(const std::string& path, SettingsValues& values)
{
    const SettingsFile file(path, SettingsAccess::ReadOnly);
    StoredSettings stored{file.readable(), file.refusal(), file.problem(), {}};
    if (!file.usable()) {
        return stored;
    }
    SettingsValues loaded;
    LoadPictureLists(file, loaded, stored.unusedValues);
    LoadOtherValues(file, loaded, kNoScreenDotsPerInch, stored.unusedValues);
    loaded.source = values.source;
    loaded.targetdir = values.targetdir;
    loaded.pattern = values.pattern;
    values = loaded;
    return stored;
}
