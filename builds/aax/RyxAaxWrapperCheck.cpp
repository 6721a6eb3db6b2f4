// Compiles JUCE's AAX wrapper against our AAX interface headers, so a header that drifts from
// what the wrapper needs breaks the build. Compile-only: the AAX module itself links elsewhere.

// The shared code is configured for VST3 only; this translation unit is the AAX wrapper.
#undef JucePlugin_Build_AAX
#define JucePlugin_Build_AAX 1

#include <juce_audio_plugin_client/juce_audio_plugin_client_AAX.cpp>
