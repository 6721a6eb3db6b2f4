/*
 * Lists a window and everything beneath it by asking the X server over short-lived connections.
 * The walk is recursive and depth-first, so a parent comes before its descendants in the result.
 * Counting all windows is the same walk started at the root.
 */
#include "XWindowTree.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace XWindowTree
{
namespace
{
/** An Xlib connection of our own, apart from JUCE's. */
struct Connection
{
    Connection() : display (XOpenDisplay (nullptr)) {}
    ~Connection() { if (display != nullptr) XCloseDisplay (display); }

    ::Display* display;
};

int ignoreErrors (::Display*, XErrorEvent*) { return 0; }

void collect (::Display* display, ::Window window, std::vector<XWindowTree::Window>& out)
{
    XWindowAttributes attributes {};

    // Zero means the window could not be read, for example because it has gone: its subtree is
    // skipped and its siblings still follow.
    if (XGetWindowAttributes (display, window, &attributes) == 0)
        return;

    out.push_back ({ (unsigned long) window, attributes.x, attributes.y, attributes.width, attributes.height,
                     attributes.map_state == IsViewable });

    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return;

    for (unsigned int i = 0; i < count; ++i)
        collect (display, children[i], out);

    if (children != nullptr)
        XFree (children);
}
}

bool displayAvailable()
{
    return std::getenv ("DISPLAY") != nullptr && Connection().display != nullptr;
}

std::vector<Window> windowAndDescendants (unsigned long window)
{
    std::vector<Window> result;
    Connection c;

    if (c.display == nullptr)
        return result;

    // A window can vanish while we walk: Xlib's default handler would end the process.
    const auto previous = XSetErrorHandler (ignoreErrors);
    collect (c.display, (::Window) window, result);
    // Collects outstanding errors while ignoreErrors is still installed; the handler is
    // process-wide, so the previous one returns only afterwards.
    XSync (c.display, False);
    XSetErrorHandler (previous);
    return result;
}

int countAllWindows()
{
    Connection c;

    if (c.display == nullptr)
        return -1;

    // The root itself is left out: four windows found give 3.
    return (int) windowAndDescendants ((unsigned long) DefaultRootWindow (c.display)).size() - 1;
}
}
