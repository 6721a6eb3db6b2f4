#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The widget gallery: every page file registers a function that builds its pictures, and the
    gallery program paints each picture into a PNG and checks what was drawn (see GalleryMain.cpp).

    A page file looks like this:

        static void barButtonPage (Gallery::Page& page)
        {
            auto& stage = page.add ("plain-normal", std::make_unique<BarButton> ("SAVE", UiFonts::regular (16.0f)),
                                    { 120, 32 });
            stage.expectText();
        }

        static Gallery::Registration barButtons { "bar-button", barButtonPage };
*/
namespace Gallery
{
    /** One picture: the subject component on a backdrop with a margin around it. The stage owns
        the subject and anything else the picture needs while it is painted. */
    class Stage : public juce::Component
    {
    public:
        Stage (std::unique_ptr<juce::Component> subject, juce::Rectangle<int> subjectSize, int margin, juce::Colour backdrop);

        /** The widget being shown. */
        juce::Component& subject() noexcept { return *subjectComponent; }

        /** The subject as its own class. */
        template <typename ComponentType>
        ComponentType& subjectAs() { return dynamic_cast<ComponentType&> (*subjectComponent); }

        /** Keeps an object (a look-and-feel, a model, a map) alive as long as the picture. */
        template <typename T>
        T& keep (std::unique_ptr<T> object)
        {
            auto* raw = object.get();
            kept.push_back (std::shared_ptr<void> (std::move (object)));
            return *raw;
        }

        /** The picture fails unless some text is drawn in it. */
        Stage& expectText() noexcept { textExpected = true; return *this; }
        /** An ellipsis in this picture is intended (text made too long on purpose). */
        Stage& allowEllipsis() noexcept { ellipsisAllowed = true; return *this; }
        /** The picture may leave the subject's area untouched (a widget that draws nothing on purpose). */
        Stage& allowBlank() noexcept { blankAllowed = true; return *this; }
        /** Runs just before each paint of the picture (to set hover levels, states, times). */
        Stage& beforePaint (std::function<void (Stage&)> fn) { prepare = std::move (fn); return *this; }

        void paint (juce::Graphics& g) override;

        bool textExpected = false, ellipsisAllowed = false, blankAllowed = false;
        std::function<void (Stage&)> prepare;
        juce::Colour backdropColour;

    private:
        std::unique_ptr<juce::Component> subjectComponent;
        std::vector<std::shared_ptr<void>> kept;
    };

    /** Several widgets side by side, each with a small caption under it (states of one widget). */
    class Strip : public juce::Component
    {
    public:
        /** Adds a cell of the given size; the strip owns the component. */
        template <typename ComponentType>
        ComponentType& add (const juce::String& caption, std::unique_ptr<ComponentType> component, int width, int height)
        {
            auto& c = *component;
            addCell (caption, std::move (component), width, height);
            return c;
        }

        void paint (juce::Graphics& g) override;

        /** The cells' bounds in the strip. */
        std::vector<juce::Rectangle<int>> cellBounds() const;

        static constexpr int gap = 14, captionHeight = 18, minColumnWidth = 64;

    private:
        int columnsWidth = 0;
        void addCell (const juce::String& caption, std::unique_ptr<juce::Component> component, int width, int height);

        std::vector<std::unique_ptr<juce::Component>> cells;
        juce::StringArray captions;
    };

    /** The pictures one registered page makes. */
    class Page
    {
    public:
        /** Adds a picture named "<page>-<name>.png": the subject at the given size, a margin of
            16 px and the editor's grey behind it, unless a backdrop is given. */
        Stage& add (const juce::String& name, std::unique_ptr<juce::Component> subject,
                    juce::Rectangle<int> subjectSize, juce::Colour backdrop = defaultBackdrop(), int margin = 16);

        /** Adds a strip as one picture, at the size its cells need. */
        Stage& add (const juce::String& name, std::unique_ptr<Strip> strip, juce::Colour backdrop = defaultBackdrop(), int margin = 16);

        /** The grey of the editor's bar, behind most pictures. */
        static juce::Colour defaultBackdrop() { return juce::Colour (0xff6b6b6b); }

        struct Entry
        {
            juce::String name;
            std::unique_ptr<Stage> stage;
        };

        std::vector<Entry> entries;
    };

    /** Registers a page at static-initialisation time; pages run in the order of their names. */
    struct Registration
    {
        Registration (const char* pageName, void (*build) (Page&));
    };

    /** Every registered page: its name and its builder. */
    struct PageInfo
    {
        const char* name;
        void (*build) (Page&);
    };

    /** The registered pages (a function-level static, so registration order does not matter). */
    std::vector<PageInfo>& registeredPages();
}
