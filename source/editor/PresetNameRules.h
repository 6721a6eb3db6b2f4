#pragma once

#include <juce_core/juce_core.h>

/** One entry of the editor's preset list. */
struct PresetEntry
{
    /** The name as the store lists it, "folder/name" (for example "Factory/Default"), trimmed. */
    juce::String fullName;
    /** The part after the last '/' when the name splits, otherwise the whole name. */
    juce::String displayName;
    /** fullName starts with "Factory/", ignoring case. */
    bool isFactory = false;
};

/** Splits a preset name: category = the text before the first '/', name = the text after the
    last '/' ("User/Bass/Grind" gives "User" and "Grind"). False, leaving both outputs empty, when
    there is no '/', when the name starts or ends with '/', or when either part is empty. */
bool splitPresetName (const juce::String& fullName, juce::String& category, juce::String& name);

/** The name starts with "Factory/", ignoring case. */
bool isFactoryPresetName (const juce::String& name);

/** The preset display's text for a slot's name and dirty flag: the split name part (the whole
    name when it does not split; "Default" when that is empty, "Factory/Default" standing for an
    empty name), " *" while dirty, with one space before and after. */
juce::String presetDisplayText (const juce::String& slotPresetName, bool dirty);
