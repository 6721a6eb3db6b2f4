#pragma once

#include <gtest/gtest.h>

#include "editor/RyxAudioProcessorEditor.h"
#include "processor/ParameterIds.h"

#include <memory>

/** A processor with its editor, built without a display (the editor is never put on the
    desktop). The editor's own timer only runs while the test pumps messages, so tests drive the
    ticks themselves with synthetic times. */
class EditorFixture : public testing::Test
{
protected:
    RyxAudioProcessor processor;
    std::unique_ptr<RyxAudioProcessorEditor> editor;

    void SetUp() override { openEditor(); }
    void TearDown() override { editor.reset(); }

    void openEditor()
    {
        editor.reset();
        editor = std::make_unique<RyxAudioProcessorEditor> (processor);
    }

    juce::RangedAudioParameter& parameter (const char* id)
    {
        auto* p = processor.parameterState.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    void setNormalised (const char* id, float value) { parameter (id).setValueNotifyingHost (value); }
    void setPlain (const char* id, float value)      { auto& p = parameter (id); p.setValueNotifyingHost (p.convertTo0to1 (value)); }
    float getPlain (const char* id)                  { auto& p = parameter (id); return p.convertFrom0to1 (p.getValue()); }

    void setLayout (int channels)
    {
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        ASSERT_TRUE (processor.setBusesLayout (layout));
    }

    /** A tick far enough after the last slow step that the slow step runs. */
    void slowTick() { editor->timerTick (editor->lastSlowTickMs + 40); }

    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    /** The editor's direct children from bottom to top. */
    std::vector<juce::Component*> zOrder() const
    {
        std::vector<juce::Component*> order;
        for (int i = 0; i < editor->getNumChildComponents(); ++i)
            order.push_back (editor->getChildComponent (i));
        return order;
    }
};
