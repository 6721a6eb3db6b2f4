/*
 * Blanks the frame of a call-out box and hands out one look-and-feel object that its callers share
 * while at least one of them holds it.
 */
#include "TransparentCalloutLookAndFeel.h"

namespace
{
struct TransparentCalloutLookAndFeelCache
{
    juce::SpinLock lock;
    std::weak_ptr<TransparentCalloutLookAndFeel> instance;
};

TransparentCalloutLookAndFeelCache transparentCalloutLookAndFeelCache;
}

void TransparentCalloutLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&)
{
}

int TransparentCalloutLookAndFeel::getCallOutBoxBorderSize (const juce::CallOutBox&)
{
    return 0;
}

std::shared_ptr<TransparentCalloutLookAndFeel> getSharedTransparentCalloutLookAndFeel()
{
    auto& cache = transparentCalloutLookAndFeelCache;
    const juce::SpinLock::ScopedLockType lock (cache.lock);

    // The spin lock is held until the return, so two callers that both find the weak pointer
    // expired cannot each create an instance.
    if (auto live = cache.instance.lock())
        return live;

    auto created = std::make_shared<TransparentCalloutLookAndFeel>();
    cache.instance = created;
    return created;
}
