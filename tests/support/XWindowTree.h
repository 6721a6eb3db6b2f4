#pragma once

// A small view of the X server's window tree, kept apart from JUCE so that Xlib's macros never
// meet JUCE's names.
#include <string>
#include <vector>

namespace XWindowTree
{
    /** One window: its id, size, position in its parent and whether it is viewable. */
    struct Window
    {
        unsigned long id = 0;
        int x = 0, y = 0, width = 0, height = 0;
        bool viewable = false;
    };

    /** Whether the display named by $DISPLAY can be opened. */
    bool displayAvailable();

    /** The window and all its descendants, depth first (the window itself first); empty when the
        display or the window cannot be read. */
    std::vector<Window> windowAndDescendants (unsigned long window);

    /** Sends the window an event of no meaning (a property change) so that its client reads the X
        events already waiting for it: one that the client's own round trip pulled into Xlib's
        queue otherwise waits there for the next event to arrive. */
    void wake (unsigned long window);

    /** The number of windows at any depth below the root window that carry this process's id in
        _NET_WM_PID (JUCE marks every window it makes); -1 without a display. Windows of other
        processes on the same display do not count. */
    int countWindowsOfThisProcess();
}
