// The JUCE modules of the VST3 test hosts are compiled into RyxVst3Hosting; this file gives the
// library a source of its own.
#include <juce_audio_processors/juce_audio_processors.h>
