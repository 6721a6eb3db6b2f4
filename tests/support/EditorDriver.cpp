/*
 * Keeps the message loop turning while a test waits, hosts the plug-in's editor in a desktop
 * frame, and feeds the plug-in noise from a second thread. Waiting for a condition or a child
 * process comes down to pumping the loop in short slices, so editor work continues meanwhile. The
 * audio thread shares only atomics with its owner: a stop flag and two counters.
 */
#include "EditorDriver.h"

#include <cmath>
#include <iostream>
#include <random>

namespace EditorDriver
{
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        // The condition gets a last look after the deadline, since the final slice may have
        // fulfilled it.
        if (juce::Time::getMillisecondCounter() > end)
            return condition();

        // Short slices bound how late a change is noticed, to roughly 5 ms plus the work
        // dispatched.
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
    // The frame only refers to the editor as a child; the unique_ptr keeps ownership.
    frame->addAndMakeVisible (*editor);
    frame->setBounds (juce::Rectangle<int> (editor->getWidth(), editor->getHeight()) + screenPosition);
    frame->addToDesktop (0);
    frame->setVisible (true);
}

HostedEditor::~HostedEditor()
{
    close();
}

void HostedEditor::close()
{
    // The host deletes its plug-in window first, then the frame, as a DAW closing the window.
    if (frame != nullptr && editor != nullptr)
        frame->removeChildComponent (editor.get());

    // Both pointers are null afterwards, so the destructor's call does nothing after an explicit
    // close.
    editor.reset();
    frame.reset();
}

juce::Rectangle<int> HostedEditor::hostSize() const
{
    return editor != nullptr ? juce::Rectangle<int> (editor->getWidth(), editor->getHeight()) : juce::Rectangle<int>();
}

void* HostedEditor::frameHandle() const
{
    if (frame == nullptr || frame->getPeer() == nullptr)
        return nullptr;

    return frame->getPeer()->getNativeHandle();
}

//==============================================================================
AudioRunner::AudioRunner (juce::AudioPluginInstance& instance, int channels, int blockSize, double sampleRate)
{
    // The thread uses the instance by reference, so the instance must outlive this runner.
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
            // Deadlines advance by whole block lengths instead of from the current time, so
            // rounding in the sleep does not add up. With 480 samples at 48000 Hz, each is 10 ms
            // after the last; a late block skips the sleep and the loop catches up.
            next += blockMs;
            const auto wait = next - juce::Time::getMillisecondCounterHiRes();

            if (wait > 0.0)
                juce::Thread::sleep ((int) wait);
        }
    });
}

AudioRunner::~AudioRunner()
{
    // The flag is read once per block, so the join waits for the current block and its sleep to
    // finish.
    stop = true;
    thread.join();
}
}
