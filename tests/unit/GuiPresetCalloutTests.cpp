/*
 * Tests the preset menu that opens in a callout box, first its row rules as static functions and
 * then the live component. The helpers build row lists and describe turns them back into short
 * text for comparison. The Callout fixture owns the folder map and counts callbacks, so a test can
 * follow a click from the row through the map or callback to the menu's height, scroll position
 * and selection. Content gets its real layout when its width is set, which make does at once and
 * the opening test does by hand. Dismissing a box is asynchronous, so those tests run the message
 * loop before they look.
 */
#include "gui/dialogs/PresetCalloutContent.h"
#include "gui/dialogs/TransparentCalloutLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using Content = VeyDialog::PresetCalloutContent;
using Row = Content::Row;
using Kind = Content::RowKind;

// The name is the key used in the folder map, while the upper-case text is just the label.
Row header (const juce::String& key) { return { Kind::folderHeader, key, key.toUpperCase(), false }; }
// The label is the part after the last slash; a name without a slash, such as "Loose", is kept
// whole.
Row preset (const juce::String& name, bool current = false) { return { Kind::preset, name, name.fromLastOccurrenceOf ("/", false, false), current }; }
Row separator() { return { Kind::separator, {}, {}, false }; }
Row saveRow() { return { Kind::saveAction, {}, {}, false }; }
Row deleteRow() { return { Kind::deleteAction, {}, {}, false }; }

// A folder of n presets, "<folder>/<i>", the one at index `current` marked current.
std::vector<Row> folder (const juce::String& key, int n, int current = -1)
{
    // The header comes first because folder membership goes by position. The default current of -1
    // matches no index, and index i is named P(i + 1), so index 1 is "P2".
    std::vector<Row> rows { header (key) };
    for (int i = 0; i < n; ++i)
        rows.push_back (preset (key + "/P" + juce::String (i + 1), i == current));
    return rows;
}

std::vector<Row> concat (std::initializer_list<std::vector<Row>> parts)
{
    std::vector<Row> all;
    for (const auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}

const std::vector<Row> actions { separator(), saveRow(), deleteRow() };

// Headers appear in brackets by name and presets by name; other kinds print a minus and their enum
// number, so the separator, save and delete rows read "-2 -3 -4".
juce::String describe (const std::vector<Row>& rows)
{
    juce::StringArray s;
    for (const auto& r : rows)
        s.add (r.kind == Kind::folderHeader ? "[" + r.name + "]" : r.kind == Kind::preset ? r.name : juce::String ("-") + juce::String (r.kind));
    return s.joinIntoString (" ");
}

TEST (PresetCalloutRules, VisibleRowsFollowTheFolderMap)
{
    // "Loose" stands before the first header, so no folder can hide it, and the separator ends the
    // last folder, so the action rows stay when "User" is closed.
    const auto rows = concat ({ { preset ("Loose") }, folder ("Factory", 2), folder ("User", 2), actions });

    struct Case
    {
        std::map<juce::String, bool> map;
        const char* expected;
    };

    // A folder that is missing from the map counts as open, which is why the empty map shows the
    // full list.
    const Case cases[] {
        { {}, "Loose [Factory] Factory/P1 Factory/P2 [User] User/P1 User/P2 -2 -3 -4" },
        { { { "Factory", false } }, "Loose [Factory] [User] User/P1 User/P2 -2 -3 -4" },
        { { { "Factory", true }, { "User", false } }, "Loose [Factory] Factory/P1 Factory/P2 [User] -2 -3 -4" },
        { { { "Factory", false }, { "User", false } }, "Loose [Factory] [User] -2 -3 -4" },
        { { { "factory", false } }, "Loose [Factory] Factory/P1 Factory/P2 [User] User/P1 User/P2 -2 -3 -4" }, // keys are case-sensitive
    };

    for (const auto& c : cases)
        EXPECT_EQ (describe (Content::visibleRowsFor (rows, c.map)), c.expected);

    // A header with an empty name is keyed by its label.
    Row unnamed { Kind::folderHeader, {}, "DRUMS", false };
    EXPECT_EQ (Content::folderKey (unnamed), "DRUMS");
    // The preset's own name says "User", yet it is hidden with "DRUMS": a row belongs to the
    // header above it, whatever its name says. The header itself remains, hence 1.
    EXPECT_EQ (Content::visibleRowsFor ({ unnamed, preset ("User/Kick") }, { { "DRUMS", false } }).size(), 1u);
}

TEST (PresetCalloutRules, HeightScrollAndHighlightRules)
{
    // The height is 28 per row plus 8, limited to 400: 13 rows give 372, 14 give exactly 400, and
    // 20 would need 568.
    for (const auto& [rows, height] : { std::pair (0, 8), std::pair (1, 36), std::pair (13, 372), std::pair (14, 400), std::pair (20, 400) })
        EXPECT_EQ (Content::menuHeightFor (rows), height) << rows << " rows";

    // The target is the top of the row before, (row - 1) * 28, so one row stays visible above it;
    // row 0 is held at 0.
    for (const auto& [row, top] : { std::pair (0, 0), std::pair (1, 0), std::pair (2, 28), std::pair (9, 224) })
        EXPECT_EQ (Content::scrollTopForRow (row), top) << "row " << row;

    const auto ink = juce::Colour (0xff1c1c1c), hover = juce::Colour (0xd98e8e8e);

    struct Case
    {
        const char* what;
        Row row;
        bool selected, hovered, canDelete;
        std::optional<juce::Colour> expected;
    };

    // The table fixes the precedence. A current preset keeps the ink colour even when hovered, and
    // selection outranks hover on the action rows. A delete row that is not allowed ignores
    // selection but still shows hover, and a preset that is merely selected gets nothing.
    const Case cases[] {
        { "current preset", preset ("A/B", true), false, false, true, ink },
        { "current preset hovered", preset ("A/B", true), false, true, true, ink },
        { "preset hovered", preset ("A/B"), false, true, true, hover },
        { "preset selected only", preset ("A/B"), true, false, true, std::nullopt },
        { "save selected", saveRow(), true, false, false, ink },
        { "save hovered", saveRow(), false, true, false, hover },
        { "delete selected", deleteRow(), true, true, true, ink },
        { "delete selected, not allowed", deleteRow(), true, false, false, std::nullopt },
        { "delete hovered, not allowed", deleteRow(), true, true, false, hover },
        { "header hovered", header ("User"), true, true, true, std::nullopt },
        { "separator hovered", separator(), true, true, true, std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Content::highlightFor (c.row, c.selected, c.hovered, c.canDelete), c.expected) << c.what;
}

// Rows exist only for positions inside the list: above it (negative y) there is none, although
// truncating division maps -1..-27 to row 0.
TEST (PresetCalloutRules, HoverRowExistsOnlyInsideTheList)
{
    struct Case
    {
        int x, y, viewY, expected;
    };

    // The row is (y + viewY) / 28 when that sum is not negative: 139 gives 4, and 140 gives 5,
    // which is past the end. With viewY 56, y = -1 lands at 55 and so in row 1. The width of 200
    // is exclusive, so x = 199 still counts.
    const Case cases[] {
        { 10, 0, 0, 0 },     { 10, 27, 0, 0 },     { 10, 28, 0, 1 },     { 10, 139, 0, 4 },
        { 10, 140, 0, -1 },  // past the last of 5 rows
        { 10, -1, 0, -1 },   { 10, -27, 0, -1 },   { 10, -28, 0, -1 },  { 10, -200, 0, -1 },
        { 10, 0, 56, 2 },    { 10, -1, 56, 1 },    // scrolled: a position above the viewport is still a row
        { -1, 10, 0, -1 },   { 200, 10, 0, -1 },   { 199, 10, 0, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VeyDialog::HoverListBox::rowAtPosition (c.x, c.y, 200, 0, c.viewY, 28, 5), c.expected)
            << "x " << c.x << " y " << c.y << " viewY " << c.viewY;

    EXPECT_EQ (VeyDialog::HoverListBox::rowAtPosition (10, 10, 200, 0, 0, 28, 0), -1);
}

// Builds a single-click event without moving the real mouse. The same point serves as current and
// mouse-down position, so the event does not look like a drag.
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = {})
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(), 1, false);
}

// Shares one folder map and one set of callback records among the contents a test makes. The
// contents hold a pointer to the map and callbacks that capture the fixture, so they must not
// outlive it.
struct Callout : public testing::Test
{
    std::map<juce::String, bool> expanded;
    juce::StringArray chosen;
    int saves = 0, deletes = 0;

    std::unique_ptr<Content> make (std::vector<Row> rows, bool canDelete = true)
    {
        auto c = std::make_unique<Content> (std::move (rows), [this] (const juce::String& n) { chosen.add (n); },
                                            [this] { ++saves; }, [this] { ++deletes; }, canDelete, &expanded);
        // Keeps the height that the constructor worked out and supplies the width, which is 0
        // until then; this is the size change that brings the first real layout.
        c->setSize (406, c->getHeight());
        return c;
    }

    static int viewY (Content& c) { return c.list.getViewport()->getViewPositionY(); }
    static int selectedRow (Content& c) { return c.list.getSelectedRow(); }
    // Calls the list model directly, with no hit test, so a row that is scrolled out of view can
    // be clicked too.
    void click (Content& c, int row) { c.listBoxItemClicked (row, mouseAt (c, { 20.0f, 10.0f })); }
};

TEST_F (Callout, NoRowsGiveAnEightPixelMenuWithNothingSelected)
{
    auto c = make ({});
    EXPECT_EQ (c->getNumRows(), 0);
    EXPECT_EQ (c->getHeight(), 8);
    EXPECT_EQ (selectedRow (*c), -1);
    click (*c, 0); // outside the rows: nothing happens
    EXPECT_EQ (chosen.size() + saves + deletes, 0);
}

TEST_F (Callout, ConstructionOpensUnseenFoldersAndKeepsKnownOnes)
{
    expanded["Factory"] = false;
    auto c = make (concat ({ folder ("Factory", 3), folder ("User", 2), actions }));

    // A folder the map already knows keeps its state, while an unknown one is added as open.
    EXPECT_EQ (expanded, (std::map<juce::String, bool> { { "Factory", false }, { "User", true } }));
    EXPECT_EQ (describe (c->visibleRows), "[Factory] [User] User/P1 User/P2 -2 -3 -4");
    // Two headers, two "User" presets and three action rows are visible; the three "Factory"
    // presets add no height.
    EXPECT_EQ (c->getHeight(), 7 * 28 + 8);

    // Without a map of its own owner, the content keeps one.
    Content own (folder ("Drums", 2), {}, {}, {}, false, nullptr);
    // With a null map pointer the content falls back to its own map, which is filled by the same
    // rule.
    EXPECT_EQ (own.ownFolderExpanded.at ("Drums"), true);
    EXPECT_EQ (own.getNumRows(), 3);
}

TEST_F (Callout, OpeningScrollsTheCurrentPresetSecondFromTheTop)
{
    struct Case
    {
        int currentIndex, expectedViewY;
    };

    // 1 header + 29 presets: the current preset is visible row currentIndex + 1.
    for (const auto& k : { Case { 8, 8 * 28 }, Case { 0, 0 }, Case { 28, 30 * 28 - 392 } })
    {
        // Built directly, since make would set the width and complete the layout before the
        // pending state could be checked.
        Content c (folder ("Factory", 29, k.currentIndex), {}, {}, {}, true, &expanded);
        EXPECT_TRUE (c.firstLayoutPending);
        EXPECT_EQ (c.getHeight(), 400);
        EXPECT_EQ (c.getWidth(), 0);

        c.setSize (406, c.getHeight()); // the owner's size: the first real layout
        EXPECT_FALSE (c.firstLayoutPending);
        EXPECT_EQ (selectedRow (c), k.currentIndex + 1);
        // Index 8 is row 9 and scrolls to 8 * 28 = 224. Index 28 would want 784, but 30 rows in a
        // 392-pixel view can scroll no further than 840 - 392 = 448.
        EXPECT_EQ (viewY (c), k.expectedViewY) << "current preset " << k.currentIndex;
    }

    // Current preset as the second visible row: the list stays at the top.
    auto second = make (concat ({ folder ("A", 1, 0), folder ("B", 28) }));
    // A further layout pass must not scroll again; row 1 has the header above it, so the top stays
    // at 0.
    second->resized();
    EXPECT_EQ (selectedRow (*second), 1);
    EXPECT_EQ (viewY (*second), 0);
}

TEST_F (Callout, CurrentPresetInACollapsedFolderSelectsNothing)
{
    expanded["User"] = false;
    auto c = make (concat ({ folder ("Factory", 3), folder ("User", 3, 1), actions }));
    EXPECT_FALSE (c->firstLayoutPending);
    EXPECT_EQ (selectedRow (*c), -1);

    click (*c, 4); // the "User" header opens the folder: the current row shows, unselected
    // Row 4 is the "User" header, so its second preset, the current one, is row 6. Opening a
    // folder does not select it afterwards.
    EXPECT_TRUE (c->visibleRows[6].isCurrent);
    EXPECT_EQ (selectedRow (*c), -1);
}

TEST_F (Callout, ClickingAHeaderTogglesItMovesItToTheTopAndResizes)
{
    auto c = make (concat ({ folder ("A", 10), folder ("B", 10), folder ("C", 20), actions }));
    ASSERT_EQ (c->getNumRows(), 46);

    click (*c, 11); // header B
    EXPECT_EQ (expanded["B"], false);
    // The ten presets of B go and its header stays: 46 - 10 = 36.
    EXPECT_EQ (c->getNumRows(), 36);
    // The clicked header goes to the top edge, with no row kept above it, unlike the scroll on
    // opening.
    EXPECT_EQ (viewY (*c), 11 * 28);
    EXPECT_EQ (c->getHeight(), 400);
    EXPECT_EQ (selectedRow (*c), -1);
    EXPECT_TRUE (chosen.isEmpty());

    click (*c, 0); // collapse A: B is now row 1
    click (*c, 1); // open B again, and B moves to the top
    EXPECT_EQ (expanded, (std::map<juce::String, bool> { { "A", false }, { "B", true }, { "C", true } }));
    EXPECT_EQ (c->getNumRows(), 36);
    // With A closed, B is row 1, so its top is at 28 and not at the old 308.
    EXPECT_EQ (viewY (*c), 28);

    click (*c, 1); // collapse B
    click (*c, 2); // collapse C: six rows fit, the list cannot scroll
    EXPECT_EQ (c->getNumRows(), 6);
    EXPECT_EQ (c->getHeight(), 6 * 28 + 8);
    // Six rows take 168 pixels and fit completely, so the wish to put row 2 at the top ends at 0.
    EXPECT_EQ (viewY (*c), 0);

    // The map outlives this opening: the next one starts with the same folders closed.
    auto next = make (concat ({ folder ("A", 10), folder ("B", 10), folder ("C", 20), folder ("D", 2), actions }));
    // A, B and C come back closed from the fixture's map, while D is new to it and opens.
    EXPECT_EQ (describe (next->visibleRows), "[A] [B] [C] [D] D/P1 D/P2 -2 -3 -4");
}

TEST_F (Callout, ClicksOnPresetsAndActionsCallBackAndDismissTheBox)
{
    // With a parent the box is an ordinary child component and needs no desktop window of its own.
    juce::Component parent;
    parent.setSize (800, 600);

    struct Case
    {
        const char* what;
        bool canDelete;
        int row;
        juce::StringArray chosen;
        int saves, deletes;
        bool dismissed;
    };

    // Rows: [Factory] P1 P2 - save delete
    const Case cases[] {
        { "preset", true, 2, { "Factory/P2" }, 0, 0, true },
        { "save", true, 4, {}, 1, 0, true },
        { "delete allowed", true, 5, {}, 0, 1, true },
        { "delete not allowed", false, 5, {}, 0, 0, true },
        { "separator", true, 3, {}, 0, 0, false },
        { "header", true, 0, {}, 0, 0, false },
    };

    for (const auto& k : cases)
    {
        chosen.clear();
        saves = deletes = 0;
        // The header case changes the map, so it is cleared to let each case start with "Factory"
        // open and the row numbers valid.
        expanded.clear();

        auto c = make (concat ({ folder ("Factory", 2), actions }), k.canDelete);
        // The box is declared after the content it shows and is therefore destroyed first.
        juce::CallOutBox box (*c, { 100, 20, 200, 30 }, &parent);
        ASSERT_TRUE (box.isVisible());

        click (*c, k.row);
        EXPECT_EQ (chosen, k.chosen) << k.what;
        EXPECT_EQ (std::pair (saves, deletes), std::pair (k.saves, k.deletes)) << k.what;

        // The dismissal is posted as a message, so the box would still be visible if it were
        // checked straight after the click.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (! box.isVisible(), k.dismissed) << k.what;

        if (k.row == 3)
            EXPECT_EQ (selectedRow (*c), -1) << k.what;
        if (k.row == 2)
            EXPECT_EQ (selectedRow (*c), 2) << k.what;
    }
}

TEST_F (Callout, BoxKeepsItsAnchorWhenTheMenuResizes)
{
    juce::Component parent;
    parent.setSize (800, 900);
    auto c = make (concat ({ folder ("A", 3), folder ("B", 20), actions }));
    auto lookAndFeel = getSharedTransparentCalloutLookAndFeel();
    juce::CallOutBox box (*c, { 300, 40, 176, 34 }, &parent);
    box.setLookAndFeel (lookAndFeel.get()); // as the editor opens it
    box.setArrowSize (0.0f);
    // The box takes exactly the content's height because this look and feel has a border of 0.
    box.setSize (406, c->getHeight());

    c->anchorPosition = { 53, 64 };
    c->hasAnchorPosition = true;
    click (*c, 0); // collapse A: the menu shrinks by three rows
    EXPECT_EQ (box.getPosition(), juce::Point<int> (53, 64));
    EXPECT_EQ (box.getHeight(), c->getHeight());

    // The position is checked once more after pending messages have run, so a delayed layout that
    // moves the box would also fail the test.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (box.getPosition(), juce::Point<int> (53, 64));
    // The 25 rows left would need 708 pixels, so the height sits at its limit of 400.
    EXPECT_EQ (c->getHeight(), 400);
    box.setLookAndFeel (nullptr);
}

TEST_F (Callout, HoverFollowsTheMouseAndStopsAboveTheList)
{
    auto c = make (concat ({ folder ("A", 3), actions }));
    auto& list = c->list;
    ASSERT_NE (list.viewedContent.get(), nullptr);
    // The hover code depends on the component that really scrolls inside the viewport, so the
    // stored pointer has to be that very one.
    EXPECT_EQ (list.viewedContent.get(), list.getViewport()->getViewedComponent());

    int exits = 0;
    list.onMouseExit = [&] { ++exits; };

    // The list is not scrolled, so the row is y / 28: 30 gives 1, 60 gives 2 and 5 gives 0.
    list.mouseMove (mouseAt (list, { 30.0f, 30.0f }));
    EXPECT_EQ (list.hoveredRow, 1);
    list.mouseDrag (mouseAt (list, { 30.0f, 60.0f }));
    EXPECT_EQ (list.hoveredRow, 2);
    list.mouseDrag (mouseAt (list, { 30.0f, -5.0f })); // dragged above the list
    EXPECT_EQ (list.hoveredRow, -1);
    list.mouseMove (mouseAt (list, { 30.0f, 5.0f }));
    EXPECT_EQ (list.hoveredRow, 0);

    list.mouseExit (mouseAt (list, { 30.0f, 500.0f }));
    EXPECT_EQ (list.hoveredRow, -1);
    // The count of 1 also shows that dragging above the list cleared the hover without reporting
    // an exit.
    EXPECT_EQ (exits, 1);
}

TEST (TransparentCallout, OneSharedInstanceLivesWhileSomeoneHoldsIt)
{
    // A weak pointer watches the first instance without keeping it alive, which would spoil the
    // test.
    std::weak_ptr<TransparentCalloutLookAndFeel> watch;
    {
        auto first = getSharedTransparentCalloutLookAndFeel();
        auto second = getSharedTransparentCalloutLookAndFeel();
        EXPECT_EQ (first, second);
        watch = first;

        first.reset();
        EXPECT_FALSE (watch.expired());
        EXPECT_EQ (getSharedTransparentCalloutLookAndFeel(), second);
    }
    // With both holders gone the instance must be destroyed, so the accessor itself may not keep a
    // strong reference.
    EXPECT_TRUE (watch.expired());

    auto fresh = getSharedTransparentCalloutLookAndFeel();
    ASSERT_NE (fresh, nullptr);
    // Checking the old weak pointer proves that the new object is another instance; comparing
    // addresses would not, because memory can be reused.
    EXPECT_TRUE (watch.expired());

    juce::Component content;
    content.setSize (100, 50);
    juce::Component parent;
    parent.setSize (400, 400);
    juce::CallOutBox box (content, { 10, 10, 20, 20 }, &parent);
    box.setLookAndFeel (fresh.get());
    EXPECT_EQ (fresh->getCallOutBoxBorderSize (box), 0);
    // A component does not own its look and feel, so the box lets go of it while fresh still holds
    // the instance.
    box.setLookAndFeel (nullptr);
}
}
