// Measures of the editor's pictures, for the tests that photograph it: the X host tests and, read
// back through GDI, the Windows host's under Wine.
#include "EditorDriver.h"

namespace EditorDriver
{
// The mean absolute difference per colour channel, from 0 to 255; alpha is ignored. One pixel of
// (10, 20, 30) against (13, 20, 24) gives (3 + 0 + 6) / 3 = 3. The area must not be empty, as its
// size is the divisor.
double meanDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    double sum = 0.0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
        }

    return sum / (3.0 * area.getWidth() * area.getHeight());
}

double meanBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0.0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            sum += (c.getRed() + c.getGreen() + c.getBlue()) / 3.0;
        }

    return sum / (area.getWidth() * area.getHeight());
}

// Brightness is the plain average of the three channels, so pure red counts as 85. An empty area
// gives 0.
double maxBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    double most = 0.0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            most = juce::jmax (most, (c.getRed() + c.getGreen() + c.getBlue()) / 3.0);
        }

    return most;
}

// Averages each block of 2 by 2 pixels into one. With an odd width or height the last column or
// row is dropped: 101 pixels become 50.
juce::Image halfSizeArt (const juce::File& artFile)
{
    const auto art = juce::ImageFileFormat::loadFrom (artFile);
    juce::Image half (juce::Image::RGB, art.getWidth() / 2, art.getHeight() / 2, false);

    for (int y = 0; y < half.getHeight(); ++y)
        for (int x = 0; x < half.getWidth(); ++x)
        {
            int sum[3] {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const auto c = art.getPixelAt (2 * x + dx, 2 * y + dy);
                    sum[0] += c.getRed(); sum[1] += c.getGreen(); sum[2] += c.getBlue();
                }
            // Adding 2 before dividing by 4 rounds to the nearest value, halves upwards: a sum of
            // 42 gives 11. Four full channels give 1022 / 4 = 255, so the cast cannot overflow.
            half.setPixelAt (x, y, juce::Colour ((juce::uint8) ((sum[0] + 2) / 4), (juce::uint8) ((sum[1] + 2) / 4), (juce::uint8) ((sum[2] + 2) / 4)));
        }

    return half;
}
}
