/*
 * Paints the shared default panel style with its corner radius replaced.
 */
#include "InfoPanel.h"

#include "PanelStyle.h"

void InfoPanel::paint (juce::Graphics& g)
{
    auto style = defaultPanelStyle();
    style.cornerRadius = 12.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);
}
