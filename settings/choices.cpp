// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/choices.h"

// Searches the small step and output tables from front to back and returns the first matching row
// or value, or an empty result when none matches.
std::optional<StepChoice> StepChoiceOf(int32_t stored)
{
    for (const StepChoice& choice : kSteps) {
        if (Stored(choice.step) == stored) {
            return choice;
        }
    }
    return std::nullopt;
}

std::optional<Step> StepNamed(std::string_view name)
{
    for (const StepChoice& choice : kSteps) {
        if (choice.name == name) {
            return choice.step;
        }
    }
    return std::nullopt;
}

const OutputFormat* OutputFormatOf(int32_t bit)
{
    for (const OutputFormat& format : kOutputFormats) {
        // Compares the whole number, so a combination such as 3 (sst and spumux) finds no row;
        // pass one bit at a time.
        if (format.bit == bit) {
            return &format;
        }
    }
    return nullptr;
}
