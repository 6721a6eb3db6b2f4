// The host side of an editor in the AAX test host, under X (Xvfb in the test run) or, in the
// Windows build, on Windows' own windows (under Wine): the host's own window, the view container
// it hands the GUI object around that window, and the GUI object made through the effect's
// registered creation procedure.
#pragma once

#if defined (_WIN32)
 #include <windows.h>

 #include "WindowPixels.h"
#else
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
#endif

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "AAX_IACFEffectGUI.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_UIDs.h"
#include "AaxInstance.h"
#include "HostSession.h"

namespace aaxhost
{
   #if defined (_WIN32)
    using NativeWindow = HWND;
   #else
    using NativeWindow = Window;
   #endif

    /** Polls until the condition holds or the time is up, letting the host's messages run. */
    inline bool WaitFor (const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::milliseconds (5000))
    {
        // A steady clock keeps the limit right when the system time is changed during the wait.
        const auto end = std::chrono::steady_clock::now() + limit;

        // The condition is tested before the time, so one that already holds succeeds even with a
        // limit of zero.
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;

            // Messages have to run between two tests, or a condition that depends on this thread's
            // windows would never come true. With the 10 ms sleep, the default limit allows at
            // most about 500 tests.
            HostSession::RunWaitingMessages();
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        return true;
    }

    /** What a window shows, sampled on a grid: distinct colours and a checksum. */
    struct Picture { size_t colours = 0; uint64_t checksum = 0; };

    /** Writes 8-bit RGB rows as a binary portable pixmap. */
    inline void WritePortablePixmap (const std::function<uint32_t (int x, int y)>& rgbAt, int width, int height, const char* path)
    {
        // Binary mode matters: text mode on Windows would write a byte of value 10 as two bytes
        // and shift the pixels after it. When the file cannot be opened, nothing is written and
        // the caller is not told.
        if (FILE* out = std::fopen (path, "wb"))
        {
            std::fprintf (out, "P6\n%d %d\n255\n", width, height);

            for (int y = 0; y < height; ++y)
            {
                for (int x = 0; x < width; ++x)
                {
                    const uint32_t p = rgbAt (x, y);
                    // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7:
                    // 0x123456 becomes 0x12, 0x34, 0x56. The casts drop the higher bits.
                    const unsigned char rgb[3] = { static_cast<unsigned char> (p >> 16), static_cast<unsigned char> (p >> 8),
                                                   static_cast<unsigned char> (p) };
                    std::fwrite (rgb, 1, 3, out);
                }
            }

            std::fclose (out);
        }
    }

   #if defined (_WIN32)
    /** The host's window, a top-level window of the host's GUI thread. */
    class HostWindow
    {
    public:
        HostWindow()
        {
            const auto instance = GetModuleHandleW (nullptr);
            WNDCLASSW windowClass {};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = instance;
            // Areas nobody paints show as black, which Capture counts as a single colour.
            windowClass.hbrBackground = static_cast<HBRUSH> (GetStockObject (BLACK_BRUSH));
            windowClass.lpszClassName = className;
            RegisterClassW (&windowClass); // fails harmlessly when the class is there already

            // A popup without a frame has a client area of the full 900 by 900. Clipping the
            // children keeps the host's background from being painted over the plug-in's window.
            window = CreateWindowExW (0, className, L"RYX AAX test host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                      0, 0, 900, 900, nullptr, nullptr, instance, nullptr);
            HostSession::RunWaitingMessages();
        }

        ~HostWindow()
        {
            // Destroys the child windows too, and Windows allows it only on the thread that
            // created the window.
            if (window != nullptr)
                DestroyWindow (window);
        }

        bool Open() const { return window != nullptr; }

        /** The windows the plug-in put into the host's window. */
        std::vector<HWND> Children() const
        {
            std::vector<HWND> found;

            // Each search starts after the child found last, so the loop visits the direct
            // children from top to bottom and ends on null. Windows nested deeper are not listed.
            for (HWND child = FindWindowExW (window, nullptr, nullptr, nullptr); child != nullptr;
                 child = FindWindowExW (window, child, nullptr, nullptr))
                found.push_back (child);

            return found;
        }

        bool Geometry (HWND w, int& width, int& height) const
        {
            RECT r {};

            // On failure width and height keep the caller's values.
            if (! GetClientRect (w, &r))
                return false;

            width = static_cast<int> (r.right - r.left);
            height = static_cast<int> (r.bottom - r.top);
            return true;
        }

        /** Read back through the window's device context, as Windows shows it. */
        Picture Capture (HWND w, int width, int height, const char* snapshotPath = nullptr) const
        {
            Picture picture;
            std::vector<uint32_t> pixels;

            // A failed read returns the empty picture. Its zero colours tell it from a real
            // capture, where even a blank window has one.
            if (! readWindowPixels (w, width, height, pixels))
                return picture;

            // Pixels lie row by row: at width 10, the point (3, 2) is element 23. The mask drops
            // the top byte, which would otherwise split equal colours.
            const auto at = [&] (int x, int y) { return pixels[static_cast<size_t> (y * width + x)] & 0xFFFFFFu; };
            std::set<uint32_t> colours;

            // Every second row and column is sampled, 450 by 450 points for the full host window.
            // A change confined to odd rows or columns goes unnoticed.
            for (int y = 0; y < height; y += 2)
            {
                for (int x = 0; x < width; x += 2)
                {
                    colours.insert (at (x, y));
                    // Multiplying before adding makes the order count: samples 1 then 2 give
                    // 1000005, while 2 then 1 give 2000007. Overflow wraps, as it does for
                    // unsigned types.
                    picture.checksum = picture.checksum * 1000003u + at (x, y);
                }
            }

            picture.colours = colours.size();

            // The snapshot holds every pixel, not just the sampled ones.
            if (snapshotPath != nullptr)
                WritePortablePixmap (at, width, height, snapshotPath);

            return picture;
        }

        HWND window = nullptr;

    private:
        static constexpr const wchar_t* className = L"RyxAaxTestHostWindow";
    };
   #else
    /** The host's window, on the host's own X connection. */
    class HostWindow
    {
    public:
        HostWindow()
        {
            // Null picks the display named in the environment. Without a reachable X server
            // display stays null, Open() says so, and the other methods must not be used.
            display = XOpenDisplay (nullptr);

            if (display == nullptr)
                return;

            // Xlib's default handler would end the process. This one is process-wide, so it covers
            // errors on other Xlib connections in the process too, and the queries below report
            // failure by their return values instead.
            XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; }); // a window may vanish between two queries
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 900, 900, 0, 0, 0x202020);
            XMapWindow (display, window);
            // Waits until the server has handled the requests, so the window exists before another
            // connection is given its id.
            XSync (display, False);
        }

        ~HostWindow()
        {
            if (display == nullptr)
                return;

            // The server destroys the subwindows along with it, and the connection has to be open
            // still.
            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }

        bool Open() const { return display != nullptr; }

        /** The windows the plug-in put into the host's window. */
        std::vector<Window> Children() const
        {
            XSync (display, False);
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            std::vector<Window> found;

            if (XQueryTree (display, window, &root, &parent, &children, &count) != 0)
            {
                // Copied because Xlib owns the list until XFree. The order is bottom to top, the
                // reverse of the Windows version, so the first entry is not the same window when
                // there are several.
                found.assign (children, children + count);
                XFree (children);
            }

            return found;
        }

        bool Geometry (Window w, int& width, int& height) const
        {
            XWindowAttributes attributes {};

            // Zero means the window is gone; width and height are left as they were.
            if (XGetWindowAttributes (display, w, &attributes) == 0)
                return false;

            width = attributes.width;
            height = attributes.height;
            return true;
        }

        Picture Capture (Window w, int width, int height, const char* snapshotPath = nullptr) const
        {
            Picture picture;
            // The area has to lie inside a window that is viewable. Otherwise the server reports
            // an error, the handler swallows it, and null comes back here.
            XImage* image = XGetImage (display, w, 0, 0, static_cast<unsigned> (width), static_cast<unsigned> (height), AllPlanes, ZPixmap);

            if (image == nullptr)
                return picture;

            std::set<unsigned long> colours;

            for (int y = 0; y < height; y += 2)
            {
                for (int x = 0; x < width; x += 2)
                {
                    const unsigned long pixel = XGetPixel (image, x, y);
                    colours.insert (pixel);
                    // Uses the raw pixel value without a mask, unlike the Windows version, so
                    // compare checksums only between captures made the same way.
                    picture.checksum = picture.checksum * 1000003u + pixel;
                }
            }

            picture.colours = colours.size();

            if (snapshotPath != nullptr)
            {
                const auto at = [image] (int x, int y)
                {
                    const unsigned long p = XGetPixel (image, x, y);
                    // The shifts fit a visual with red in bits 16 to 23, green in 8 to 15 and blue
                    // in 0 to 7, for which 0x123456 comes out unchanged.
                    return static_cast<uint32_t> (((p & image->red_mask) >> 16) << 16 | ((p & image->green_mask) >> 8) << 8
                                                  | (p & image->blue_mask));
                };
                WritePortablePixmap (at, width, height, snapshotPath);
            }

            // Frees the pixels too, so it has to follow the snapshot, whose lambda still reads
            // them.
            XDestroyImage (image);
            return picture;
        }

        Window window = 0;

    private:
        Display* display = nullptr;
    };
   #endif

    /** The host's view container around its window: a native window (type 3). */
    class ViewContainer : public aaxhost::HostObject, public AAX_IACFViewContainer_V3
    {
    public:
        ACF_UNKNOWN_FROM (core)

        explicit ViewContainer (NativeWindow w) : window (w)
        {
            // The three versions are offered one by one, because a query asks for one exact id and
            // a GUI may know only an older one.
            core.Offer (IID_IAAXViewContainerV1, static_cast<AAX_IACFViewContainer*> (this));
            core.Offer (IID_IAAXViewContainerV2, static_cast<AAX_IACFViewContainer_V2*> (this));
            core.Offer (IID_IAAXViewContainerV3, static_cast<AAX_IACFViewContainer_V3*> (this));
        }

        // The same type is reported under X, where GetPtr carries the X window id itself. It has
        // to be cast back to an id and never dereferenced.
        int32_t GetType() override { return AAX_eViewContainer_Type_HWND; }
        void* GetPtr() override { return reinterpret_cast<void*> (window); }
        AAX_Result GetModifiers (uint32_t* modifiers) override { *modifiers = 0; return AAX_SUCCESS; }
        // The size is only recorded and the host's window keeps its own. The counter shows a
        // repeated request for the same size, which requestedSize alone would hide.
        AAX_Result SetViewSize (AAX_Point& size) override { requestedSize = size; ++sizeRequests; return AAX_SUCCESS; }
        // This host takes over no mouse event: each of these handlers answers unimplemented.
        AAX_Result HandleParameterMouseDown (AAX_CParamID, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleParameterMouseDrag (AAX_CParamID, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleParameterMouseUp (AAX_CParamID, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID*, uint32_t, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID*, uint32_t, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID*, uint32_t, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleParameterMouseEnter (AAX_CParamID, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleParameterMouseExit (AAX_CParamID, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }

        NativeWindow window;
        AAX_Point requestedSize;
        std::atomic<int> sizeRequests { 0 };
    };

    /** The plug-in's GUI object, made through the registered creation procedure. */
    class Editor
    {
    public:
        explicit Editor (Instance& instance) : owner (instance)
        {
            const auto& procs = HostSession::Get().Effect().procs;
            // at() throws std::out_of_range when the effect registered no GUI procedure. The
            // stored pointer is cast back to the creation signature before the call.
            auto* created = reinterpret_cast<IACFUnknown* (*)()> (procs.at (kAAX_ProcPtrID_Create_EffectGUI))();
            void* itf = nullptr;

            // A failure here leaves gui null instead of throwing as Instance's constructor does,
            // so check Valid() before using the editor.
            if (created != nullptr && created->QueryInterface (IID_IAAXEffectGUIV2, &itf) == ACF_OK)
                gui = static_cast<AAX_IACFEffectGUI_V2*> (itf);
        }

        ~Editor() { Release(); }

        /** Drops the host's reference (once). */
        void Release()
        {
            if (gui != nullptr)
                gui->Release();

            // Clearing the pointer lets the destructor call Release again after an explicit one
            // without dropping a second reference.
            gui = nullptr;
        }

        AAX_IACFEffectGUI_V2* operator->() { return gui; }
        bool Valid() const { return gui != nullptr; }
        // Through this host object the GUI can reach the controller, the automation and, by query,
        // the effect parameters. The instance therefore has to outlive the editor, and its Close
        // stops the host from answering that last query with the effect.
        AAX_Result Initialize() { return gui->Initialize (owner.HostObject().Unknown()); }

        /** The size the editor reports, width and height. */
        std::pair<int, int> ViewSize()
        {
            AAX_Point size;
            // Records a test failure but carries on, so a size is returned even then.
            EXPECT_EQ (gui->GetViewSize (&size), AAX_SUCCESS);
            // Rounds to the nearest pixel: 599.6 gives 600, where a plain cast would give 599.
            return { static_cast<int> (std::lround (size.horz)), static_cast<int> (std::lround (size.vert)) };
        }

    private:
        Instance& owner;
        AAX_IACFEffectGUI_V2* gui = nullptr;
    };
}
