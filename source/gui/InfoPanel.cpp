/*
 * Paints its whole bounds in the default panel style, overriding only the corner radius.
 */
#include "InfoPanel.h"

PanelStyle InfoPanel::makeStyle()
{
    auto s = defaultPanelStyle();
    s.cornerRadius = 12.0f;
    return s;
}

void InfoPanel::paint (juce::Graphics& g)
{
    drawPanel (g, getLocalBounds().toFloat(), style, shapes);
}
