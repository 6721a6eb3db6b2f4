// The preset menu: folders open and closed, the current preset ticked, hover rows, the save and
// delete rows (delete allowed and not), a long scrolled list, and the menu in its transparent
// call-out box over the editor.
#include "Gallery.h"

#include "gui/dialogs/PresetCalloutContent.h"
#include "gui/dialogs/TransparentCalloutLookAndFeel.h"

#include <BinaryData.h>

namespace
{
using Content = VeyDialog::PresetCalloutContent;
using Row = Content::Row;

const char* factoryNames[] { "Bass But Bigger", "Bass Grind", "Clanky Bass", "Default", "El Basico", "Fat Snare",
                             "Guitar Presence", "Huge Drum Rooms", "Kick Click", "Kick Drum Enlarger", "Low End Mess",
                             "Push Dem Mids", "Rat Parade", "Ryxageddon" };

std::vector<Row> menuRows (const juce::String& current, const juce::StringArray& userNames)
{
    std::vector<Row> rows { { Content::folderHeader, "Factory", "FACTORY", false } };
    for (auto* n : factoryNames)
        rows.push_back ({ Content::preset, juce::String ("Factory/") + n, n, current == juce::String ("Factory/") + n });

    rows.push_back ({ Content::folderHeader, "User", "USER", false });
    for (const auto& n : userNames)
        rows.push_back ({ Content::preset, "User/" + n, n, current == "User/" + n });

    rows.push_back ({ Content::separator, {}, {}, false });
    rows.push_back ({ Content::saveAction, {}, {}, false });
    rows.push_back ({ Content::deleteAction, {}, {}, false });
    return rows;
}

struct Options
{
    juce::String current = "Factory/Default";
    juce::StringArray user { "Drums/Kick", "Mix Bus Glue", "Snare Crack" };
    std::map<juce::String, bool> folders;
    int hoveredRow = -1;
    int selectedRow = -2; // -2: leave the selection the content made
};

// The content at the width the editor opens it with, owning its folder map.
class Menu final : public juce::Component
{
public:
    explicit Menu (Options o) : folders (o.folders)
    {
        const auto canDelete = ! o.current.startsWithIgnoreCase ("Factory/");
        content = std::make_unique<Content> (menuRows (o.current, o.user), [] (const juce::String&) {}, [] {}, [] {}, canDelete, &folders);
        content->setSize (406, content->getHeight());
        content->list.hoveredRow = o.hoveredRow;
        if (o.selectedRow >= -1)
            content->list.selectRow (o.selectedRow, true);

        addAndMakeVisible (*content);
        setSize (content->getWidth(), content->getHeight());
    }

    std::map<juce::String, bool> folders;
    std::unique_ptr<Content> content;
};

// The menu as the editor shows it: in a call-out box with the shared transparent look-and-feel,
// below the preset display, over the editor's background.
class MenuInBox final : public juce::Component
{
public:
    MenuInBox()
    {
        setSize (512, 528);
        Options o;
        o.current = "User/Snare Crack";
        o.folders["Factory"] = false;
        o.hoveredRow = 3;
        menu = std::make_unique<Menu> (o);
        lookAndFeel = getSharedTransparentCalloutLookAndFeel();

        box = std::make_unique<juce::CallOutBox> (*menu->content, juce::Rectangle<int> (168, 15, 176, 34), this);
        box->setLookAndFeel (lookAndFeel.get());
        box->setArrowSize (0.0f);
        box->setSize (406, menu->content->getHeight());
        box->setTopLeftPosition (53, 55);
    }

    ~MenuInBox() override
    {
        box->setLookAndFeel (nullptr);
        box.reset();
    }

    void paint (juce::Graphics& g) override
    {
        const auto background = juce::ImageCache::getFromMemory (BinaryData::PEDALS_BG_png, BinaryData::PEDALS_BG_pngSize);
        g.drawImage (background, getLocalBounds().toFloat());
    }

    std::unique_ptr<Menu> menu;
    std::shared_ptr<TransparentCalloutLookAndFeel> lookAndFeel;
    std::unique_ptr<juce::CallOutBox> box;
};

void add (Gallery::Page& page, const juce::String& name, Options o)
{
    auto menu = std::make_unique<Menu> (std::move (o));
    const auto size = menu->getLocalBounds();
    page.add (name, std::move (menu), size).expectText();
}

void calloutPage (Gallery::Page& page)
{
    {
        Options o; // current factory preset: delete not allowed; a preset row hovered
        o.folders["User"] = false;
        o.hoveredRow = 7;
        o.user.clear();
        add (page, "factory-open-user-closed", o);
    }
    {
        Options o; // both folders closed; delete not allowed but hovered
        o.folders["Factory"] = false;
        o.folders["User"] = false;
        o.hoveredRow = 4;
        add (page, "folders-closed-delete-disabled-hover", o);
    }
    {
        Options o; // a user preset is current: delete allowed and selected
        o.current = "User/Mix Bus Glue";
        o.folders["Factory"] = false;
        o.hoveredRow = 7;
        o.selectedRow = 7;
        add (page, "user-current-delete-selected", o);
    }
    {
        Options o; // the save row hovered and selected
        o.current = "User/Drums/Kick";
        o.folders["Factory"] = false;
        o.hoveredRow = 6;
        o.selectedRow = 6;
        add (page, "save-selected", o);
    }
    {
        Options o; // everything open, current preset deep in the list: scrolled, with the scroll bar
        o.current = "Factory/Kick Click";
        o.hoveredRow = 11;
        add (page, "long-list-scrolled", o);
    }
    {
        Options o; // names too long for the row end in an ellipsis
        o.current = "User/A very long preset name that goes on and on for ever";
        o.user = { "A very long preset name that goes on and on for ever", "Short" };
        o.folders["Factory"] = false;
        auto menu = std::make_unique<Menu> (o);
        const auto size = menu->getLocalBounds();
        page.add ("long-names", std::move (menu), size).expectText().allowEllipsis();
    }

    page.add ("empty", std::make_unique<Content> (std::vector<Row>(), nullptr, nullptr, nullptr, false, nullptr), { 406, 8 });
    page.add ("in-transparent-box", std::make_unique<MenuInBox>(), { 512, 528 }, Gallery::Page::defaultBackdrop(), 0).expectText();
}

const Gallery::Registration registration { "preset-callout", calloutPage };
}
