/*
 * Runs a component in a JUCE desktop window that has no native window behind it. Repaint requests
 * reach the Peer, which adds them to the window's pending list; paintPending then clips a software
 * renderer to that list and draws through the peer into the picture. The constructor's
 * addToDesktop call creates the Peer by way of createNewPeer. Nothing is drawn until paintPending
 * or paintAll is called.
 */
#include "OffscreenWindow.h"

/** A peer with no native window: it keeps the bounds it is given, is never minimised, and
    collects the areas its component asks to repaint. */
class OffscreenWindow::Peer final : public juce::ComponentPeer
{
public:
    Peer (OffscreenWindow& window, int styleFlags)
        : juce::ComponentPeer (window, styleFlags), owner (window), bounds (window.getBounds())
    {
    }

    void* getNativeHandle() const override                               { return nullptr; }
    void setVisible (bool) override                                      {}
    void setTitle (const juce::String&) override                         {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override                      { return bounds; }
    // This and globalToLocal are inverses: with the window at (100, 50), local (5, 5) is global
    // (105, 55).
    juce::Point<float> localToGlobal (juce::Point<float> p) override     { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override     { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override                                    {}
    // Component::isShowing asks the peer this, so the answer is what lets the content count as
    // showing.
    bool isMinimised() const override                                    { return false; }
    bool isShowing() const override                                      { return true; }
    void setFullScreen (bool) override                                   {}
    bool isFullScreen() const override                                   { return false; }
    void setIcon (const juce::Image&) override                           {}
    bool contains (juce::Point<int> p, bool) const override              { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override            { return {}; }
    juce::BorderSize<int> getFrameSize() const override                  { return {}; }
    bool setAlwaysOnTop (bool) override                                  { return false; }
    void toFront (bool) override                                         {}
    void toBehind (juce::ComponentPeer*) override                        {}
    bool isFocused() const override                                      { return false; }
    void grabFocus() override                                            {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    // Does nothing, so that drawing waits for paintPending and the pending area stays measurable.
    void performAnyPendingRepaintsNow() override                         {}
    void setAlpha (float) override                                       {}
    juce::StringArray getAvailableRenderingEngines() override            { return { "Software Renderer" }; }

    void repaint (const juce::Rectangle<int>& area) override
    {
        // Clipped to the window, so that parts outside it do not count as painted: in a window 100
        // wide, an area 20 wide starting at x = 90 adds only 10 columns.
        owner.pending.add (area.getIntersection (bounds.withZeroOrigin()));
    }

private:
    OffscreenWindow& owner;
    juce::Rectangle<int> bounds;
};

//==============================================================================
OffscreenWindow::OffscreenWindow (juce::Component& contentToShow)
    : content (contentToShow)
{
    // As a host's window: opaque, filled black under its content.
    setOpaque (true);
    // The content needs its size before it is handed over: the window, the picture and the peer's
    // first bounds all follow from it.
    setSize (content.getWidth(), content.getHeight());
    addAndMakeVisible (content);
    content.setTopLeftPosition (0, 0);
    // An image needs at least one pixel each way, even for empty content. The software type keeps
    // the pixels in memory, where the software renderer can write them.
    picture = juce::Image (juce::Image::RGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true,
                           juce::SoftwareImageType());
    setVisible (true);
    addToDesktop (0);
}

OffscreenWindow::~OffscreenWindow()
{
    // The content is the caller's and leaves before the window goes.
    removeChildComponent (&content);
    // Done here and not left to the base class, whose destructor runs after the pending list is
    // gone while the Peer still refers to it.
    removeFromDesktop();
}

juce::ComponentPeer* OffscreenWindow::createNewPeer (int styleFlags, void*)
{
    return new Peer (*this, styleFlags);
}

void OffscreenWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

int OffscreenWindow::paintPending()
{
    pending.consolidate();

    if (pending.isEmpty())
        return 0;

    // RectangleList::add keeps its rectangles from overlapping, so the sum counts each pixel once.
    int pixels = 0;

    for (const auto& r : pending)
        pixels += r.getWidth() * r.getHeight();

    juce::LowLevelGraphicsSoftwareRenderer renderer (picture);
    renderer.clipToRectangleList (pending);
    // Cleared before painting, once the renderer has its clip. A repaint asked for while painting
    // thus stays pending for the next frame; clearing afterwards would lose it.
    pending.clear();

    if (auto* peer = getPeer())
        peer->handlePaint (renderer);

    return pixels;
}

void OffscreenWindow::paintAll()
{
    pending.clear();
    pending.add (getLocalBounds());
    paintPending();
}
