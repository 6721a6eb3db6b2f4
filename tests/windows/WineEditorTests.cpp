// The plug-in's editor in a host window of its own, under Wine on a display (Xvfb in the tests):
// the window opens at the editor's size, the plug-in's own window inside it draws the art, and
// closing it returns at once. The pictures are read back with GDI, as Windows shows them.

#include "HostFixture.h"

#include <windows.h>

#include <chrono>
#include <vector>

namespace
{
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** The plug-in's editor in a borderless host window, as a DAW shows a plug-in. */
struct HostedEditor
{
    explicit HostedEditor (juce::AudioPluginInstance& instance)
    {
        editor.reset (instance.createEditorIfNeeded());

        if (editor == nullptr)
            return;

        frame.setOpaque (true);
        frame.addAndMakeVisible (*editor);
        frame.setBounds (juce::Rectangle<int> (editor->getWidth(), editor->getHeight()) + juce::Point<int> (40, 40));
        frame.addToDesktop (0);
        frame.setVisible (true);
    }

    ~HostedEditor() { close(); }

    void close()
    {
        frame.removeChildComponent (editor.get());
        editor.reset();
        frame.removeFromDesktop();
    }

    /** The plug-in's own window: the host frame's child window. */
    HWND pluginWindow() const
    {
        auto* peer = frame.getPeer();
        return peer != nullptr ? FindWindowExW ((HWND) peer->getNativeHandle(), nullptr, nullptr, nullptr) : nullptr;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Component frame { "RYX editor test host" };
};

/** What the window shows, read back through its device context. */
juce::Image capture (HWND window)
{
    RECT r {};
    GetClientRect (window, &r);
    const auto w = (int) (r.right - r.left), h = (int) (r.bottom - r.top);

    if (w <= 0 || h <= 0)
        return {};

    auto* source = GetDC (window);
    auto* memory = CreateCompatibleDC (source);
    auto* bitmap = CreateCompatibleBitmap (source, w, h);
    auto* old = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, w, h, source, 0, 0, SRCCOPY);
    SelectObject (memory, old);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<juce::uint32> pixels ((size_t) (w * h));
    const auto rows = GetDIBits (memory, bitmap, 0, (UINT) h, pixels.data(), &info, DIB_RGB_COLORS);

    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (window, source);

    if (rows != h)
        return {};

    juce::Image image (juce::Image::RGB, w, h, true);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto p = pixels[(size_t) (y * w + x)];
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (p >> 16), (juce::uint8) (p >> 8), (juce::uint8) p));
        }

    return image;
}

/** The share of pixels that are not near black: the background art covers the whole editor. */
double litShare (const juce::Image& image)
{
    if (! image.isValid())
        return 0.0;

    int lit = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() > 0.06f)
                ++lit;

    return (double) lit / (double) (image.getWidth() * image.getHeight());
}

int changedPixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return 0;

    int changed = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++changed;

    return changed;
}

void save (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("RYX_SCREENSHOT_DIR", {});

    if (folder.isEmpty() || ! image.isValid())
        return;

    const juce::File dir (folder);
    dir.createDirectory();
    const auto file = dir.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}
}

TEST (Vst3EditorWine, OpensAtItsSizeDrawsTheArtAndClosesAtOnce)
{
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);

    // Long enough to drive the open editor from outside (xdotool) and photograph it (import).
    const auto holdMs = juce::SystemStats::getEnvironmentVariable ("RYX_WINE_HOLD_MS", "0").getIntValue();

    for (int round = 0; round < (holdMs > 0 ? 1 : 20); ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        HostedEditor hosted (*instance);
        ASSERT_NE (hosted.editor, nullptr);
        EXPECT_EQ (hosted.editor->getWidth(), 512);
        EXPECT_EQ (hosted.editor->getHeight(), 528);

        pump (round == 0 ? 1500 : 300);
        const auto window = hosted.pluginWindow();
        ASSERT_NE (window, nullptr);

        if (round == 0)
        {
            const auto picture = capture (window);
            save (picture, "wine-editor");
            EXPECT_EQ (picture.getWidth(), 512);
            EXPECT_EQ (picture.getHeight(), 528);
            EXPECT_GT (litShare (picture), 0.5) << "the editor drew (nearly) nothing";

            // A value the host sets turns the drive knob on screen: the window goes on repainting.
            auto* drive = HostFixture::findParameter (*instance, "RYX Drive");
            ASSERT_NE (drive, nullptr);
            drive->setValueNotifyingHost (1.0f);
            pump (800);
            const auto turned = capture (window);
            save (turned, "wine-editor-drive-turned");
            EXPECT_GT (changedPixels (picture, turned), 100) << "the editor did not repaint";
            drive->setValueNotifyingHost (0.5f);
        }

        if (holdMs > 0)
        {
            pump (holdMs);
            save (capture (window), "wine-editor-after-hold");
        }

        const auto start = std::chrono::steady_clock::now();
        hosted.close();
        const auto closeMs = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
        EXPECT_LT (closeMs, 1000.0);
    }
}
