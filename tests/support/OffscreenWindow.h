#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A top-level window for one component that behaves as a desktop window does, without a display:
    the content is showing, its repaints collect in the window's own peer, and paintPending draws
    the area they cover into an image, as a desktop window's next frame would. So tests and the
    paint benchmark see exactly what a host's window would paint, tick by tick.

    Message thread only. The content stays owned by the caller and is taken out of the window
    again when the window is deleted. */
class OffscreenWindow : public juce::Component
{
public:
    /** Puts the content into a new window of its size and the window on the desktop (off the
        screen, through its own peer), so the content is showing. */
    explicit OffscreenWindow (juce::Component& content);
    ~OffscreenWindow() override;

    /** The area repainted since the last paintPending, in window coordinates. */
    const juce::RectangleList<int>& pendingArea() const noexcept { return pending; }

    /** Paints the pending area into the window's image, as the peer's next frame; returns how
        many pixels that area holds (0 when nothing was repainted). */
    int paintPending();

    /** Forgets the pending area without painting it. */
    void discardPending() noexcept { pending.clear(); }

    /** Paints the whole window (a first frame). */
    void paintAll();

    /** The window's picture as painted so far (RGB, the window's size). */
    const juce::Image& image() const noexcept { return picture; }

    /** @internal */
    void paint (juce::Graphics&) override;

private:
    class Peer;

    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

    juce::Component& content;
    juce::RectangleList<int> pending;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OffscreenWindow)
};
