/*
 * Derives a preset's folder, short name and display text from its '/'-separated full name; the
 * display text falls back to the whole name when the split fails.
 */
#include "PresetNameRules.h"

bool splitPresetName (const juce::String& fullName, juce::String& category, juce::String& name)
{
    // Cleared before fullName is read, so neither output may be the same string object as
    // fullName.
    category.clear();
    name.clear();

    const auto first = fullName.indexOfChar ('/');
    const auto last = fullName.lastIndexOfChar ('/');

    // With no '/' both indices are -1.
    if (first <= 0 || last >= fullName.length() - 1)
        return false;

    const auto c = fullName.substring (0, first);
    const auto n = fullName.substring (last + 1);

    if (c.isEmpty() || n.isEmpty())
        return false;

    category = c;
    name = n;
    return true;
}

bool isFactoryPresetName (const juce::String& name)
{
    return name.startsWithIgnoreCase ("Factory/");
}

juce::String presetDisplayText (const juce::String& slotPresetName, bool dirty)
{
    auto name = slotPresetName.trim();

    if (name.isEmpty())
        name = "Factory/Default";

    juce::String category, shown;

    if (! splitPresetName (name, category, shown))
        shown = name;

    if (shown.isEmpty())
        shown = "Default";

    if (dirty)
        shown << " *";

    return " " + shown + " ";
}
