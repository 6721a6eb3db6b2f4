#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

/** Drives the plug-in's real editor window as a user would: the host opens it in a window of its
    own on the X display (Xvfb under the tests), real pointer and key events arrive through the X
    server (xdotool), and pictures come from the X server (ImageMagick's import).

    Coordinates are editor coordinates: pixels from the editor's top-left corner, as the editor's
    own layout gives them. The plug-in's message loop runs on the host's run loop, so every wait
    here keeps the host's message loop running.

    The message loop, the host window, the picture measures and the audio runner need no X display:
    the Windows host uses them too (EditorDriver.cpp, EditorPictures.cpp); the rest is the X
    server's (EditorDriverX11.cpp). */
namespace EditorDriver
{
    /** Runs the host's message loop for this long. */
    void pump (int milliseconds);

    /** Runs the message loop until the condition holds or the time is up; the condition's result. */
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs);

    /** Runs a command to its end while the message loop keeps running; true on exit code 0. */
    bool runWhilePumping (const juce::StringArray& command, int timeoutMs = 20000);

    /** The plug-in's editor in a borderless host window at a fixed screen position, the way a DAW
        shows a plug-in window. Deleting it closes the editor. */
    class HostedEditor
    {
    public:
        explicit HostedEditor (juce::AudioPluginInstance& instance, juce::Point<int> screenPosition = { 40, 40 });
        ~HostedEditor();

        /** The host side of the editor (JUCE's VST3 plug-in window); null when the plug-in gave none. */
        juce::AudioProcessorEditor* hostEditor() const noexcept { return editor.get(); }

        /** The editor's size as the host sees it (from the plug-in view's own size report). */
        juce::Rectangle<int> hostSize() const;

        /** The host frame's native window; null when it has none (not on the desktop, or closed). */
        void* frameHandle() const;

        /** Closes the editor as a DAW closing the window does: the plug-in window first, then the
            frame. */
        void close();

       #if ! JUCE_WINDOWS
        /** The host frame's X window. */
        unsigned long frameWindow() const;

        /** The plug-in's own X window inside the frame: the deepest viewable window of the editor's
            size; 0 until the plug-in has attached it. */
        unsigned long editorWindow() const;

        /** Waits until the plug-in's window is there and mapped, then lets it paint. */
        bool waitUntilShown (int timeoutMs = 5000);
       #endif

    private:
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        std::unique_ptr<juce::Component> frame;
    };

   #if ! JUCE_WINDOWS
    /** A display is there (the editor tests skip without one). */
    bool hasDisplay();

    /** The tool is on the PATH. */
    bool hasTool (const juce::String& name);

    /** Real X input on a window through xdotool (XTEST events, the same path as a mouse or a
        keyboard), at editor coordinates. Each call returns once the events are delivered and the
        plug-in has had time to handle them. */
    class XInput
    {
    public:
        explicit XInput (unsigned long window) : window (window) {}

        bool moveTo (juce::Point<int> p);
        bool click (juce::Point<int> p, int button = 1);
        bool doubleClick (juce::Point<int> p);
        /** Moves to the point and holds the button down there (until release). */
        bool press (juce::Point<int> p, int button = 1);
        /** Lets the button go where the pointer is. */
        bool release (int button = 1);
        /** Button down at `from`, moves in `steps` even steps, button up at `to`. */
        bool drag (juce::Point<int> from, juce::Point<int> to, int steps = 12, int button = 1);
        /** Types the text into the window that has the keyboard focus. */
        bool type (const juce::String& text);
        /** Presses a key by its X name: "Return", "Escape", "shift+Right", "ctrl+Return". */
        bool key (const juce::String& keyName);

    private:
        bool run (juce::StringArray arguments);
        juce::String windowArg() const;

        unsigned long window;
    };

    /** Saves the window's picture as a PNG through ImageMagick's import; true when it was written. */
    bool screenshot (unsigned long window, const juce::File& png);

    /** Where screenshots go: $RYX_SCREENSHOT_DIR, else the build tree's "screenshots" folder. */
    juce::File screenshotFolder();
   #endif

    /** Mean absolute difference per channel (0..255) of two pictures over an area. */
    double meanDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area);

    /** Mean brightness (0..255) of an area. */
    double meanBrightness (const juce::Image& image, juce::Rectangle<int> area);

    /** Brightness (0..255) of the brightest pixel of an area. */
    double maxBrightness (const juce::Image& image, juce::Rectangle<int> area);

    /** The background art drawn at half size with a 2 x 2 box filter: what the editor must show
        wherever no control covers it. */
    juce::Image halfSizeArt (const juce::File& artFile);

    /** Audio running on a thread of its own, as a host's audio callback: noise through the plug-in in
        blocks of the prepared size, paced at roughly real time. */
    class AudioRunner
    {
    public:
        AudioRunner (juce::AudioPluginInstance& instance, int channels, int blockSize, double sampleRate);
        ~AudioRunner();

        /** Blocks processed so far. */
        int blocks() const noexcept { return processed.load(); }
        /** Output samples that were not finite. */
        int nonFinite() const noexcept { return badSamples.load(); }

    private:
        std::atomic<bool> stop { false };
        std::atomic<int> processed { 0 }, badSamples { 0 };
        std::thread thread;
    };
}
