// The AAX module's one translation unit of JUCE's AAX wrapper: JuceAAX_Processor and JuceAAX_GUI
// over our AAX library, the effect description, and (included by name from the wrapper) the
// module's ACF exports in AAX_Exports.cpp. The target sets the AAX format flag, as JUCE does
// for each format's wrapper.

#include <juce_audio_plugin_client/juce_audio_plugin_client_AAX.cpp>
