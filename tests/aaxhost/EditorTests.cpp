// The editor through the module, under X (Xvfb in the test run): the host creates the GUI object,
// initialises it with the instance's host object, hands it an X window of its own as the view
// container, and later clears the container, uninitialises and releases it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

#include "AAX_Errors.h"
#include "AAX_IACFEffectGUI.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_UIDs.h"
#include "AaxInstance.h"
#include "HostSession.h"

namespace
{
    using aaxhost::HostSession;
    using aaxhost::Instance;
    using namespace std::chrono_literals;

    /** Polls until the condition holds or the time is up. */
    bool WaitFor (const std::function<bool()>& condition, std::chrono::milliseconds limit = 5000ms)
    {
        // The steady clock keeps the limit right even when the system time is changed during a
        // test.
        const auto end = std::chrono::steady_clock::now() + limit;

        // The condition is tested before the clock, so it is evaluated at least once, and a
        // condition that has become true still counts when the limit has just passed. With the
        // defaults this makes at most about 500 polls, 10 ms apart.
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;

            std::this_thread::sleep_for (10ms);
        }

        return true;
    }

    /** The host's window, on the host's own X connection. */
    class HostWindow
    {
    public:
        HostWindow()
        {
            display = XOpenDisplay (nullptr);

            // Without a display the window stays 0 and Open() is false. The fixture then skips the
            // test, so the query methods, which use the display unchecked, are not reached.
            if (display == nullptr)
                return;

            // Xlib's default handler ends the process on a protocol error. The handler belongs to
            // the process and not to one connection, so it stays in force after this object is
            // gone.
            XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; }); // a window may vanish between two queries
            // At 900 by 900 the window is larger than the 512 by 528 editor, so the whole child
            // lies inside it. XGetImage needs that, as it fails for parts of a window that its
            // parent cuts off.
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 900, 900, 0, 0, 0x202020);
            XMapWindow (display, window);
            XSync (display, False);
        }

        ~HostWindow()
        {
            // Nothing was created without a display, and XCloseDisplay must not get a null
            // pointer.
            if (display == nullptr)
                return;

            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }

        bool Open() const { return display != nullptr; }

        /** The windows the plug-in put into the host's window. */
        std::vector<Window> Children() const
        {
            // XSync sends what is still buffered and waits until the server has handled it, so the
            // query that follows sees the server's present state.
            XSync (display, False);
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            std::vector<Window> found;

            // XQueryTree returns 0 on failure, and the list then stays empty. On success Xlib
            // allocates the child array, so the handles are copied out before it is freed.
            if (XQueryTree (display, window, &root, &parent, &children, &count) != 0)
            {
                found.assign (children, children + count);
                XFree (children);
            }

            return found;
        }

        bool Geometry (Window w, int& width, int& height) const
        {
            XWindowAttributes attributes {};

            // A window that has vanished gives 0 here. The caller's width and height are then left
            // as they were, so they may be used only after a true result.
            if (XGetWindowAttributes (display, w, &attributes) == 0)
                return false;

            width = attributes.width;
            height = attributes.height;
            return true;
        }

        /** What a window shows, sampled on a grid: distinct colours and a checksum. */
        struct Picture { size_t colours = 0; uint64_t checksum = 0; };

        Picture Capture (Window w, int width, int height, const char* snapshotPath = nullptr) const
        {
            Picture picture;
            // The image is a copy of the pixels at this moment, so the loops below work on one
            // consistent picture even if the editor repaints meanwhile.
            XImage* image = XGetImage (display, w, 0, 0, static_cast<unsigned> (width), static_cast<unsigned> (height), AllPlanes, ZPixmap);

            // A failed capture gives a picture with 0 colours, which a caller waiting for more
            // than 8 colours takes as "not painted yet" and polls again.
            if (image == nullptr)
                return picture;

            std::set<unsigned long> colours;

            // Every second pixel in both directions is enough to notice a change and costs a
            // quarter of the work: a 512 by 528 editor gives 256 * 264 = 67584 samples.
            for (int y = 0; y < height; y += 2)
            {
                for (int x = 0; x < width; x += 2)
                {
                    const unsigned long pixel = XGetPixel (image, x, y);
                    colours.insert (pixel);
                    // The multiplication makes the checksum depend on position as well as colour:
                    // the pixels 1, 2 give 1000005, but 2, 1 give 2000007. Overflow simply wraps,
                    // as the type is unsigned.
                    picture.checksum = picture.checksum * 1000003u + pixel;
                }
            }

            picture.colours = colours.size();

            // The file is written from the same image that was sampled, at full resolution, and so
            // before the image is destroyed.
            if (snapshotPath != nullptr)
                WritePortablePixmap (image, width, height, snapshotPath);

            XDestroyImage (image);
            return picture;
        }

        Window window = 0;

    private:
        static void WritePortablePixmap (XImage* image, int width, int height, const char* path)
        {
            if (FILE* out = std::fopen (path, "wb"))
            {
                // The header of a binary portable pixmap: the size, then 255 as the highest
                // channel value, followed by three bytes for each pixel with no padding between
                // rows.
                std::fprintf (out, "P6\n%d %d\n255\n", width, height);

                for (int y = 0; y < height; ++y)
                {
                    for (int x = 0; x < width; ++x)
                    {
                        const unsigned long p = XGetPixel (image, x, y);
                        // The shifts suit a visual with 8 bits a channel and red in bits 16 to 23,
                        // green in 8 to 15, blue in 0 to 7. The host window's background 0x202020
                        // comes out as 32, 32, 32.
                        const unsigned char rgb[3] = { static_cast<unsigned char> ((p & image->red_mask) >> 16),
                                                       static_cast<unsigned char> ((p & image->green_mask) >> 8),
                                                       static_cast<unsigned char> (p & image->blue_mask) };
                        std::fwrite (rgb, 1, 3, out);
                    }
                }

                std::fclose (out);
            }
        }

        Display* display = nullptr;
    };

    /** The host's view container around its window: a native window (type 3). */
    class ViewContainer : public aaxhost::HostObject, public AAX_IACFViewContainer_V3
    {
    public:
        // These reference methods only count in core; Release deletes nothing at zero. The
        // container therefore belongs to whoever declares it, here the fixture, and has to outlive
        // the module's use of it.
        AAXHOST_UNKNOWN

        explicit ViewContainer (Window w) : window (w)
        {
            // The table keeps plain void pointers, so each one has to be cast to the very
            // interface its identifier names before the type is lost. A query hands the stored
            // pointer out unchanged.
            core.Offer (IID_IAAXViewContainerV1, static_cast<AAX_IACFViewContainer*> (this));
            core.Offer (IID_IAAXViewContainerV2, static_cast<AAX_IACFViewContainer_V2*> (this));
            core.Offer (IID_IAAXViewContainerV3, static_cast<AAX_IACFViewContainer_V3*> (this));
        }

        int32_t GetType() override { return AAX_eViewContainer_Type_HWND; }
        // The X window handle itself travels in the pointer's value; it is not the address of a
        // variable that holds the handle.
        void* GetPtr() override { return reinterpret_cast<void*> (static_cast<uintptr_t> (window)); }
        AAX_Result GetModifiers (uint32_t* modifiers) override { *modifiers = 0; return AAX_SUCCESS; }
        // The request is recorded and granted, but the host's window keeps its size.
        AAX_Result SetViewSize (AAX_Point& size) override { requestedSize = size; ++sizeRequests; return AAX_SUCCESS; }
        // From here on, the mouse handlers report that this host does nothing with parameter
        // gestures.
        AAX_Result HandleParameterMouseDown (AAX_CParamID, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleParameterMouseDrag (AAX_CParamID, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleParameterMouseUp (AAX_CParamID, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID*, uint32_t, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID*, uint32_t, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID*, uint32_t, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleParameterMouseEnter (AAX_CParamID, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
        AAX_Result HandleParameterMouseExit (AAX_CParamID, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }

        Window window;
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
            // The procedure table holds untyped pointers, so the creation procedure is cast back
            // to its signature. at() throws when the effect registered no GUI, which fails the
            // test instead of calling a null pointer.
            auto* created = reinterpret_cast<IACFUnknown* (*)()> (procs.at (kAAX_ProcPtrID_Create_EffectGUI))();
            void* itf = nullptr;

            // QueryInterface takes a reference for the pointer it gives out, and the destructor
            // returns it. If creation or the query fails, gui stays null, so a test has to check
            // Valid() before it uses the arrow operator or Initialize().
            if (created != nullptr && created->QueryInterface (IID_IAAXEffectGUIV2, &itf) == ACF_OK)
                gui = static_cast<AAX_IACFEffectGUI_V2*> (itf);
        }

        ~Editor()
        {
            if (gui != nullptr)
                gui->Release();
        }

        AAX_IACFEffectGUI_V2* operator->() { return gui; }
        bool Valid() const { return gui != nullptr; }
        AAX_Result Initialize() { return gui->Initialize (owner.HostObject().Unknown()); }

        /** The size the editor reports, width and height. */
        std::pair<int, int> ViewSize()
        {
            AAX_Point size;
            EXPECT_EQ (gui->GetViewSize (&size), AAX_SUCCESS);
            // The reported size is in floating point; rounding to whole pixels lets it be compared
            // exactly with the size X reports.
            return { static_cast<int> (std::lround (size.horz)), static_cast<int> (std::lround (size.vert)) };
        }

    private:
        Instance& owner;
        AAX_IACFEffectGUI_V2* gui = nullptr;
    };

    // Fixture with a host window, a view container around it and a fresh stereo instance. An
    // Editor is a local of the test body, so it is released before TearDown closes the instance
    // and counts the references to the container.
    class EditorTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! window.Open())
                GTEST_SKIP() << "no X display (the test run provides one through xvfb-run)";

            instance = std::make_unique<Instance> (HostSession::Get().Effect(), HostSession::Get().Component (2));
            ASSERT_EQ (instance->Initialize(), AAX_SUCCESS);
        }

        // This runs after a skipped test too: instance is then null, which reset() accepts, and
        // the reference check is left out.
        void TearDown() override
        {
            instance.reset();

            if (window.Open())
            {
                EXPECT_EQ (view.core.refs, 0) << "the GUI kept references to the host's view container";
            }
        }

        // The order of these members matters: view is built from window.window, so window must
        // come first. Destruction runs the other way round, so the container goes before the X
        // window it names.
        HostWindow window;
        ViewContainer view { window.window };
        std::unique_ptr<Instance> instance;
    };

    TEST_F (EditorTest, AttachesToTheHostWindowAtItsOwnSizeAndPaints)
    {
        Editor editor (*instance);
        ASSERT_TRUE (editor.Valid());
        ASSERT_EQ (editor.Initialize(), AAX_SUCCESS);
        ASSERT_EQ (editor->SetViewContainer (&view), AAX_SUCCESS);

        // The host window holds the plug-in's fixed-size editor at the size the view reports.
        const auto [width, height] = editor.ViewSize();
        EXPECT_EQ (width, 512);
        EXPECT_EQ (height, 528);

        // The window is polled for, as it need not be there yet when SetViewContainer returns.
        ASSERT_TRUE (WaitFor ([&] { return window.Children().size() == 1; })) << "no editor window in the host's window";
        const Window child = window.Children().front();
        int childWidth = 0, childHeight = 0;
        ASSERT_TRUE (window.Geometry (child, childWidth, childHeight));
        EXPECT_EQ (childWidth, width);
        EXPECT_EQ (childHeight, height);

        HostWindow::Picture first;
        // The lambda stores each capture in first, so after the wait it holds the picture that
        // passed the test, and that is the baseline for the redraw check below. More than 8
        // colours tells a drawn editor from a plain filled window.
        EXPECT_TRUE (WaitFor ([&] { return (first = window.Capture (child, width, height)).colours > 8; })) << "the editor window stays blank";

        // The editor follows the host's automation: its timers and repaints run on the module's
        // message thread (nothing would deliver them without it).
        instance->Effect().UpdateParameterNormalizedValue ("inputGain", 1.0, AAX_eUpdateSource_Parameter);
        EXPECT_TRUE (WaitFor ([&] { return window.Capture (child, width, height).checksum != first.checksum; }))
            << "the editor did not redraw after the input gain changed";

        // The picture is saved only when the environment variable names a file, and nothing is
        // checked about it.
        if (const char* snapshot = std::getenv ("RYX_AAX_EDITOR_SNAPSHOT"))
            window.Capture (child, width, height, snapshot);

        ASSERT_EQ (editor->SetViewContainer (nullptr), AAX_SUCCESS);
        EXPECT_TRUE (WaitFor ([&] { return window.Children().empty(); })) << "the editor window stayed after detaching";
        // Clearing the container alone must return every reference to it, already before
        // Uninitialize.
        EXPECT_EQ (view.core.refs, 0);

        EXPECT_EQ (editor->Uninitialize(), AAX_SUCCESS);
    }

    TEST_F (EditorTest, OpensAndClosesWhileAudioRuns)
    {
        // Both flags are shared between the audio thread and the test's thread, hence atomic.
        // finite only ever goes from true to false, so one bad sample in any block is remembered.
        std::atomic<bool> stop { false }, finite { true };

        // The host's audio thread: blocks through the algorithm callback all along.
        std::thread audio ([&]
        {
            // The input is a constant 0.25 on two channels in blocks of 256 samples; the buffers
            // are reused for each block.
            std::vector<std::vector<float>> in (2, std::vector<float> (256, 0.25f)), out (2, std::vector<float> (256));

            while (! stop)
            {
                instance->Process (in, out);

                for (float sample : out[0])
                    if (! std::isfinite (sample))
                        finite = false;
            }
        });

        // The same container and instance serve all three rounds, while the Editor is new each
        // time and released at the end of the loop body.
        for (int round = 0; round < 3; ++round)
        {
            Editor editor (*instance);
            ASSERT_TRUE (editor.Valid());
            ASSERT_EQ (editor.Initialize(), AAX_SUCCESS);
            ASSERT_EQ (editor->SetViewContainer (&view), AAX_SUCCESS);
            // Exactly one child is asked for, so from the second round on this also waits until
            // the window of the round before is gone.
            EXPECT_TRUE (WaitFor ([&] { return window.Children().size() == 1; })) << "round " << round;
            // Leaves the open editor some time to run alongside the audio before it is closed.
            std::this_thread::sleep_for (100ms);

            // One round goes the short way: the host releases the GUI without clearing or
            // uninitialising it first.
            if (round < 2)
            {
                EXPECT_EQ (editor->SetViewContainer (nullptr), AAX_SUCCESS);
                EXPECT_EQ (editor->Uninitialize(), AAX_SUCCESS);
            }
        }

        stop = true;
        // The thread uses the instance and the local buffers and flags, so it has to end before
        // the test returns and TearDown closes the instance.
        audio.join();
        EXPECT_TRUE (finite);
        // The last round did not clear its container, so this shows that releasing the GUI alone
        // also takes its window away.
        EXPECT_TRUE (WaitFor ([&] { return window.Children().empty(); }));
    }
}
