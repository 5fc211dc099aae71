// Placeholder until the subpicture writer lands.
#include "render/subpicture_writer.h"

int WriteSubpicture(const SettingsValues&, int, int, std::string_view, std::string_view)
{
    return 0;
}
