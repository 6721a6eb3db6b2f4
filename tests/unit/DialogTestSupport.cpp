// A bare X server (Xvfb, no window manager) needs two helps for the tests' real windows.
//
// It lacks the window-manager atoms that JUCE's X11 code uses without checking for them, and
// outside a standalone app JUCE installs no X error handler, so the first window shown ends the
// process with BadAtom. A window manager or a host would have made them; here they are made
// before JUCE opens its display, on a connection kept open for the life of the process (a
// server left without clients resets and forgets them).
//
// JUCE reads X events when its connection becomes readable; an event that one of its own
// round trips (a focus query, say) has already pulled into Xlib's queue then waits for the next
// unrelated event. wakeWindow sends such an event (a property change on the window).
#include "DialogTestSupport.h"

#include <dlfcn.h>

#include <initializer_list>

namespace
{
class TestXConnection
{
public:
    TestXConnection()
    {
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (x11 == nullptr)
            return;

        auto openDisplay = reinterpret_cast<void* (*) (const char*)> (dlsym (x11, "XOpenDisplay"));
        internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));
        changeProperty = reinterpret_cast<ChangeProperty> (dlsym (x11, "XChangeProperty"));
        flush = reinterpret_cast<Flush> (dlsym (x11, "XFlush"));

        if (openDisplay == nullptr || internAtom == nullptr || changeProperty == nullptr || flush == nullptr)
            return;

        display = openDisplay (nullptr);

        if (display == nullptr)
            return;

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                  "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                  "_NET_WM_STATE_HIDDEN" })
            internAtom (display, name, 0);

        wakeAtom = internAtom (display, "RYX_TEST_WAKE", 0);
        flush (display);
    }

    void wake (unsigned long window) const
    {
        if (display == nullptr || window == 0)
            return;

        constexpr unsigned long cardinal = 6;  // XA_CARDINAL
        constexpr int replace = 0;             // PropModeReplace
        const long value = 1;
        changeProperty (display, window, wakeAtom, cardinal, 32, replace, &value, 1);
        flush (display);
    }

private:
    using InternAtom = unsigned long (*) (void*, const char*, int);
    using ChangeProperty = int (*) (void*, unsigned long, unsigned long, unsigned long, int, int, const void*, int);
    using Flush = int (*) (void*);

    void* display = nullptr;
    InternAtom internAtom = nullptr;
    ChangeProperty changeProperty = nullptr;
    Flush flush = nullptr;
    unsigned long wakeAtom = 0;
};

// Before main, so before JUCE connects.
const TestXConnection testXConnection;
}

void DialogTest::wakeWindow (juce::ComponentPeer& peer)
{
    testXConnection.wake (reinterpret_cast<unsigned long> (peer.getNativeHandle()));
}
