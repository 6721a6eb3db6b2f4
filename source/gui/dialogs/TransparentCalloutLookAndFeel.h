#pragma once

#include "gui/VeyGlobalLNF.h"

#include <memory>

/** The look-and-feel of the preset menu's call-out box: no frame, no arrow, no border, so the
    content's own shadowed panel is all that shows. Keeps the embedded typefaces. */
class TransparentCalloutLookAndFeel : public VeyGlobalLNF
{
public:
    /** Draws nothing. */
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override;
    /** 0. */
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override;
};

/** The one instance shared by every editor of the process, made when none is alive. The cache
    holds it weakly: it lives while some holder keeps the returned pointer. Any thread (a spin
    lock guards the cache). */
std::shared_ptr<TransparentCalloutLookAndFeel> getSharedTransparentCalloutLookAndFeel();
