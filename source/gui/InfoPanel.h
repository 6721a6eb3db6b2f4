#pragma once

#include "PanelStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The container of the information and advanced panels, painted as the shared shadowed panel
    with a corner radius of 12. The owner adds its children. */
class InfoPanel : public juce::Component
{
public:
    InfoPanel() = default;

    /** @internal */
    void paint (juce::Graphics&) override;

private:
    static PanelStyle makeStyle();

    const PanelStyle style = makeStyle();
    PanelPaintCache shapes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPanel)
};
