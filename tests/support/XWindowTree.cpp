/*
 * Walks and pokes the X window tree over short-lived connections, one opened by each public call
 * and closed when it returns. collect() does the walking for both the descendant list and the
 * process count. Requests on windows run between installing ignoreErrors and restoring the
 * previous handler, because that handler is global to the process, not tied to one connection.
 */
#include "XWindowTree.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <unistd.h>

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

    if (XGetWindowAttributes (display, window, &attributes) == 0)
        return;

    // The position is relative to the parent, and IsViewable also requires that all ancestors are
    // mapped.
    out.push_back ({ (unsigned long) window, attributes.x, attributes.y, attributes.width, attributes.height,
                     attributes.map_state == IsViewable });

    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    // A window that vanishes at this point keeps its entry but adds no descendants.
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
    XSync (c.display, False);
    XSetErrorHandler (previous);
    return result;
}

void wake (unsigned long window)
{
    Connection c;

    if (c.display == nullptr || window == 0)
        return;

    const auto previous = XSetErrorHandler (ignoreErrors);
    // Xlib reads format 32 data as an array of long, even where long has 64 bits, so an int would
    // be too small here.
    const long value = 1;
    XChangeProperty (c.display, (::Window) window, XInternAtom (c.display, "RYX_TEST_WAKE", False), XA_CARDINAL, 32,
                     PropModeReplace, reinterpret_cast<const unsigned char*> (&value), 1);
    // XChangeProperty gets no reply, so an error from it can arrive late; XSync waits for the
    // server and lets it reach ignoreErrors before the old handler returns.
    XSync (c.display, False);
    XSetErrorHandler (previous);
}

int countWindowsOfThisProcess()
{
    Connection c;

    if (c.display == nullptr)
        return -1;

    // With True the atom is looked up but not created; if it does not exist, no window can carry
    // the property and the count is 0.
    const auto pidAtom = XInternAtom (c.display, "_NET_WM_PID", True);

    if (pidAtom == 0)
        return 0;

    const auto previous = XSetErrorHandler (ignoreErrors);
    std::vector<Window> windows;
    collect (c.display, DefaultRootWindow (c.display), windows);
    int count = 0;

    for (const auto& w : windows)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;

        if (XGetWindowProperty (c.display, (::Window) w.id, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                &items, &remaining, &data) == Success && data != nullptr)
        {
            if (items == 1 && format == 32 && *reinterpret_cast<unsigned long*> (data) == (unsigned long) getpid())
                ++count;

            XFree (data);
        }
    }

    XSync (c.display, False);
    XSetErrorHandler (previous);
    return count;
}
}
