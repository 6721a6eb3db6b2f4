// Compiles JUCE's AAX wrapper against our AAX interface headers, so a header that drifts from
// what the wrapper needs breaks the build. Compile-only: the AAX module itself links elsewhere.
// The target sets the AAX format flag, as JUCE does for each format's wrapper.

#include <juce_audio_plugin_client/juce_audio_plugin_client_AAX.cpp>
