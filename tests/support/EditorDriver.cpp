#include "EditorDriver.h"

#include "XWindowTree.h"

#include <cmath>
#include <iostream>
#include <utility>
#include <random>

namespace EditorDriver
{
bool hasDisplay()
{
    return XWindowTree::displayAvailable();
}

bool hasTool (const juce::String& name)
{
    for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        if (folder.isNotEmpty() && juce::File (folder).getChildFile (name).existsAsFile())
            return true;

    return false;
}

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return condition();

        pump (5);
    }

    return true;
}

bool runWhilePumping (const juce::StringArray& command, int timeoutMs)
{
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return false;

    if (! pumpUntil ([&] { return ! process.isRunning(); }, timeoutMs))
    {
        process.kill();
        return false;
    }

    const auto output = process.readAllProcessOutput();
    const auto code = process.getExitCode();

    if (code != 0)
        std::cerr << command.joinIntoString (" ") << " failed (" << (int) code << "): " << output << "\n";

    return code == 0;
}

//==============================================================================
HostedEditor::HostedEditor (juce::AudioPluginInstance& instance, juce::Point<int> screenPosition)
{
    editor.reset (instance.createEditorIfNeeded());

    if (editor == nullptr)
        return;

    frame = std::make_unique<juce::Component> ("RYX editor test host");
    frame->setOpaque (true);
    frame->addAndMakeVisible (*editor);
    frame->setBounds (juce::Rectangle<int> (editor->getWidth(), editor->getHeight()) + screenPosition);
    frame->addToDesktop (0);
    frame->setVisible (true);
}

HostedEditor::~HostedEditor()
{
    // The host deletes its plug-in window first, then the frame, as a DAW closing the window.
    if (frame != nullptr && editor != nullptr)
        frame->removeChildComponent (editor.get());

    editor.reset();
    frame.reset();
}

juce::Rectangle<int> HostedEditor::hostSize() const
{
    return editor != nullptr ? juce::Rectangle<int> (editor->getWidth(), editor->getHeight()) : juce::Rectangle<int>();
}

unsigned long HostedEditor::frameWindow() const
{
    if (frame == nullptr || frame->getPeer() == nullptr)
        return 0;

    return (unsigned long) (juce::pointer_sized_uint) frame->getPeer()->getNativeHandle();
}

unsigned long HostedEditor::editorWindow() const
{
    const auto size = hostSize();
    unsigned long found = 0;
    bool first = true;

    // The frame itself comes first and has the same size: only its descendants count.
    for (const auto& w : XWindowTree::windowAndDescendants (frameWindow()))
    {
        if (! std::exchange (first, false) && w.viewable && w.width == size.getWidth() && w.height == size.getHeight())
            found = w.id;
    }

    return found;
}

bool HostedEditor::waitUntilShown (int timeoutMs)
{
    if (! pumpUntil ([this] { return editorWindow() != 0; }, timeoutMs))
        return false;

    pump (300);
    return true;
}

//==============================================================================
juce::String XInput::windowArg() const
{
    return juce::String ((juce::int64) window);
}

bool XInput::run (juce::StringArray arguments)
{
    arguments.insert (0, "xdotool");
    const auto ok = runWhilePumping (arguments);

    for (int i = 0; i < 6; ++i)
    {
        XWindowTree::wake (window);
        pump (20);
    }

    return ok;
}

bool XInput::moveTo (juce::Point<int> p)
{
    return run ({ "mousemove", "--window", windowArg(), juce::String (p.x), juce::String (p.y) });
}

bool XInput::click (juce::Point<int> p, int button)
{
    return run ({ "mousemove", "--window", windowArg(), juce::String (p.x), juce::String (p.y),
                  "sleep", "0.05", "click", juce::String (button) });
}

bool XInput::doubleClick (juce::Point<int> p)
{
    return run ({ "mousemove", "--window", windowArg(), juce::String (p.x), juce::String (p.y),
                  "sleep", "0.05", "click", "--repeat", "2", "--delay", "80", "1" });
}

bool XInput::press (juce::Point<int> p, int button)
{
    return run ({ "mousemove", "--window", windowArg(), juce::String (p.x), juce::String (p.y),
                  "sleep", "0.05", "mousedown", juce::String (button) });
}

bool XInput::release (int button)
{
    return run ({ "mouseup", juce::String (button) });
}

bool XInput::drag (juce::Point<int> from, juce::Point<int> to, int steps, int button)
{
    juce::StringArray args { "mousemove", "--window", windowArg(), juce::String (from.x), juce::String (from.y),
                             "sleep", "0.05", "mousedown", juce::String (button) };

    steps = juce::jmax (1, steps);
    for (int i = 1; i <= steps; ++i)
    {
        const auto p = from + (to - from) * i / steps;
        args.addArray ({ "sleep", "0.02", "mousemove", "--window", windowArg(), juce::String (p.x), juce::String (p.y) });
    }

    args.addArray ({ "sleep", "0.05", "mouseup", juce::String (button) });
    return run (args);
}

bool XInput::type (const juce::String& text)
{
    return run ({ "type", "--delay", "40", text });
}

bool XInput::key (const juce::String& keyName)
{
    return run ({ "key", "--delay", "40", keyName });
}

bool screenshot (unsigned long window, const juce::File& png)
{
    png.getParentDirectory().createDirectory();
    png.deleteFile();
    return runWhilePumping ({ "import", "-silent", "-window", juce::String ((juce::int64) window), png.getFullPathName() })
           && png.getSize() > 0;
}

juce::File screenshotFolder()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("RYX_SCREENSHOT_DIR", {});
    return juce::File (fromEnvironment.isNotEmpty() ? fromEnvironment : juce::String (RYX_SCREENSHOT_DIR));
}

//==============================================================================
AudioRunner::AudioRunner (juce::AudioPluginInstance& instance, int channels, int blockSize, double sampleRate)
{
    thread = std::thread ([this, &instance, channels, blockSize, sampleRate]
    {
        std::mt19937 rng (7);
        std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
        juce::AudioBuffer<float> buffer (channels, blockSize);
        juce::MidiBuffer midi;
        const auto blockMs = 1000.0 * blockSize / sampleRate;
        auto next = juce::Time::getMillisecondCounterHiRes();

        while (! stop)
        {
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, dist (rng));

            instance.processBlock (buffer, midi);

            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        ++badSamples;

            ++processed;
            next += blockMs;
            const auto wait = next - juce::Time::getMillisecondCounterHiRes();

            if (wait > 0.0)
                juce::Thread::sleep ((int) wait);
        }
    });
}

AudioRunner::~AudioRunner()
{
    stop = true;
    thread.join();
}
}
