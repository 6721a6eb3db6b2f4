#include "PresetMenuRules.h"

namespace PresetMenuRules
{
std::vector<PresetEntry> buildPresetEntries (const juce::StringArray&) { return {}; }
PresetGroups groupPresetEntries (const std::vector<PresetEntry>&) { return {}; }
std::vector<Row> buildMenuRows (const PresetGroups&, const juce::String&) { return {}; }
int countVisibleRows (const std::vector<Row>&, const std::map<juce::String, bool>&) { return 0; }
int steppedIndex (const std::vector<PresetEntry>&, const juce::String&, int) { return -1; }
juce::String savePrefill (const juce::String&) { return "My Preset"; }
juce::String cleanUserPresetPath (const juce::String&, juce::String&) { return {}; }
bool isReopenBlocked (juce::uint32, juce::uint32, juce::uint32) { return false; }
}
