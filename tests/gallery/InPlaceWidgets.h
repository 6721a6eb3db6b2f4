#pragma once

// Helpers for pictures that show widgets where the editor puts them.
#include "Gallery.h"

#include "gui/BarButton.h"
#include "gui/MsDelayForPhaseControl.h"
#include "gui/UiFonts.h"

#include <BinaryData.h>

#include <memory>

/** A piece of the editor's background art, drawn as the editor draws it (the 1024 × 1056 image
    at half size), with widgets placed at their editor positions: so a picture shows a widget
    where and how the user sees it. It can hold the look-and-feel its children inherit. */
class EditorBackdrop final : public juce::Component
{
public:
    /** Shows the editor's area `editorArea`; the component takes that size. */
    explicit EditorBackdrop (juce::Rectangle<int> editorArea)
        : area (editorArea),
          art (juce::ImageCache::getFromMemory (BinaryData::PEDALS_BG_png, BinaryData::PEDALS_BG_pngSize))
    {
        setSize (area.getWidth(), area.getHeight());
    }

    ~EditorBackdrop() override
    {
        owned.clear();
        setLookAndFeel (nullptr);
    }

    /** The look-and-feel this backdrop and its children draw with, owned by the backdrop. */
    template <typename LookAndFeelType>
    LookAndFeelType& useLookAndFeel (std::unique_ptr<LookAndFeelType> lnf)
    {
        auto& ref = *lnf;
        lookAndFeel = std::move (lnf);
        setLookAndFeel (lookAndFeel.get());
        return ref;
    }

    /** Adds a child at its bounds in editor coordinates (or in a parent child's coordinates
        when `parent` is given) and keeps it. */
    template <typename ComponentType>
    ComponentType& place (std::unique_ptr<ComponentType> child, juce::Rectangle<int> bounds, juce::Component* parent = nullptr)
    {
        auto& ref = *child;

        if (parent == nullptr)
        {
            addAndMakeVisible (ref);
            ref.setBounds (bounds - area.getPosition());
        }
        else
        {
            parent->addAndMakeVisible (ref);
            ref.setBounds (bounds);
        }

        owned.add (child.release());
        return ref;
    }

    void paint (juce::Graphics& g) override
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (art, juce::AffineTransform::scale (0.5f).translated ((float) -area.getX(), (float) -area.getY()));
    }

    /** The grey of the editor's face, for the Stage behind a backdrop. */
    static juce::Colour faceGrey() { return juce::Colour (0xff2a2a2c); }

private:
    juce::Rectangle<int> area;
    juce::Image art;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;
    juce::OwnedArray<juce::Component> owned;
};

/** A filled bar button as the editor sets up the panels' buttons, with a fixed fill and text. */
inline std::unique_ptr<BarButton> makePanelButton (const char* text, juce::uint32 fill, juce::uint32 textColour)
{
    auto button = std::make_unique<BarButton> (text, UiFonts::regular (15.0f));
    button->filledStyle = true;
    button->setAutoContrastText (true);
    button->setCustomColours (juce::Colour (fill), juce::Colour (textColour));
    return button;
}

/** A delay control showing `ms`, with a hover level and the dragging look. */
inline std::unique_ptr<MsDelayForPhaseControl> makeDelayControl (float ms, float hover = 0.0f, bool dragging = false)
{
    auto control = std::make_unique<MsDelayForPhaseControl>();
    control->value = ms;
    control->hoverLevel = hover;
    control->dragging = dragging;
    return control;
}
