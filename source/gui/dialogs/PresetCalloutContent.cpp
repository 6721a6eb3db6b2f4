/*
 * Runs a preset menu in a call-out box, from the rows the owner supplies to the callback a click
 * ends in. The full list stays in allRows; the folder map filters it into visibleRows, and
 * counting, painting and clicks work by index into that filtered list, so it has to be rebuilt
 * whenever a folder's state changes. A rebuild also resizes the box, sets the scroll position and
 * selects the current preset. The list box tracks the row under the mouse on its own, and painting
 * combines that hover with the row's kind and selection to pick a highlight.
 */
#include "PresetCalloutContent.h"

#include "gui/PanelStyle.h"
#include "gui/UiColours.h"
#include "gui/UiFonts.h"

namespace VeyDialog
{
//==============================================================================
HoverListBox::HoverListBox (const juce::String& name, juce::ListBoxModel* listModel)
    : juce::ListBox (name, listModel)
{
    attachToViewedContent();
}

// Unregisters while the list is still whole, so the content component is not left calling a
// destroyed listener. The weak reference reads as null if that component has already gone.
HoverListBox::~HoverListBox()
{
    if (auto* content = viewedContent.get())
        content->removeMouseListener (this);
}

// Works in content coordinates, so scrolling is included: with viewportTop 0, viewY 56 and
// rowHeight 28, a mouse y of 10 gives offset 66 and row 2. A rowHeight of 0 or less is refused
// before it can reach the division.
int HoverListBox::rowAtPosition (int x, int y, int listWidth, int viewportTop, int viewY, int rowHeight, int numRows) noexcept
{
    if (x < 0 || x > listWidth - 1 || rowHeight <= 0)
        return -1;

    // Above the list the offset is negative; truncating division would call that row 0.
    const auto offset = y - viewportTop + viewY;
    if (offset < 0)
        return -1;

    const auto row = offset / rowHeight;
    return row < numRows ? row : -1;
}

void HoverListBox::updateHoveredRow (const juce::MouseEvent& e)
{
    // The event may come from a row component inside the viewport and then carries that
    // component's coordinates, so it is converted to the list's before any row is worked out.
    const auto local = e.getEventRelativeTo (this).getPosition();
    const auto* listViewport = getViewport();
    const auto row = rowAtPosition (local.x, local.y, getWidth(),
                                    listViewport != nullptr ? listViewport->getY() : 0,
                                    listViewport != nullptr ? listViewport->getViewPositionY() : 0,
                                    getRowHeight(), getListBoxModel() != nullptr ? getListBoxModel()->getNumRows() : 0);

    // Mouse moves within one row cause no repaint; a change repaints just the row left and the row
    // entered, where -1 stands for no row.
    if (row != hoveredRow)
    {
        const auto old = hoveredRow;
        hoveredRow = row;

        if (old >= 0)
            repaintRow (old);

        if (row >= 0)
            repaintRow (row);
    }
}

void HoverListBox::mouseMove (const juce::MouseEvent& e)
{
    updateHoveredRow (e);
}

void HoverListBox::mouseDrag (const juce::MouseEvent& e)
{
    updateHoveredRow (e);
}

// Exits from the row components arrive here too, because the listener is registered for nested
// children. Crossing from one row to the next can therefore clear the hover briefly, until the
// following move sets it again, and can run onMouseExit as well.
void HoverListBox::mouseExit (const juce::MouseEvent&)
{
    if (hoveredRow != -1)
    {
        const auto old = hoveredRow;
        hoveredRow = -1;
        repaintRow (old);
    }

    if (onMouseExit)
        onMouseExit();
}

void HoverListBox::resized()
{
    // The base class lays out the viewport and its rows, so it has to run first; the viewed
    // component is looked up afterwards.
    juce::ListBox::resized();
    attachToViewedContent();
}

// Can be called repeatedly: with unchanged content neither branch runs and the registration stays
// as it is. With no content, the earlier component is released and the reference becomes null.
void HoverListBox::attachToViewedContent()
{
    auto* content = getViewport() != nullptr ? getViewport()->getViewedComponent() : nullptr;
    auto* previous = viewedContent.get();

    if (previous != nullptr && previous != content)
        previous->removeMouseListener (this);

    if (content != nullptr && content != previous)
        content->addMouseListener (this, true);

    viewedContent = content;
}

//==============================================================================
PresetCalloutContent::PresetCalloutContent (std::vector<Row> rows,
                                            std::function<void (const juce::String&)> presetChosen,
                                            std::function<void()> save,
                                            std::function<void()> remove,
                                            bool canDelete,
                                            std::map<juce::String, bool>* expandedMap)
    : visibleRows (std::move (rows)),
      folderExpanded (expandedMap),
      onPresetChosen (std::move (presetChosen)),
      onSave (std::move (save)),
      onDelete (std::move (remove)),
      canDeleteCurrent (canDelete),
      list ("PresetList", this)
{
    setOpaque (false);
    addAndMakeVisible (list);
    list.setRowHeight (rowHeight);
    list.setMultipleSelectionEnabled (false);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);

    if (auto* viewport = list.getViewport())
    {
        auto& bar = viewport->getVerticalScrollBar();
        bar.setColour (juce::ScrollBar::thumbColourId, juce::Colours::white.withAlpha ((juce::uint8) 0x80));
        bar.setColour (juce::ScrollBar::trackColourId, juce::Colour::fromString (UiColours::panel));
    }

    // From here on allRows holds the complete menu, from which a reopened folder gets its presets
    // back; visibleRows is replaced by the filtered list.
    allRows = visibleRows;
    auto& map = folderMap();

    for (const auto& row : allRows)
        if (row.kind == RowKind::folderHeader)
            map.emplace (folderKey (row), true); // a known folder keeps its state

    rebuildVisibleRows();

    const auto current = firstCurrentPresetRow (visibleRows);
    if (current >= 0)
    {
        list.selectRow (current, true);
        // Set after the rebuild so that the sizing done there does not use it up. The next
        // resized(), once the owner has given a width, then selects and scrolls again with real
        // list bounds.
        firstLayoutPending = true;
    }

    setWantsKeyboardFocus (true);
}

PresetCalloutContent::~PresetCalloutContent()
{
    // Detaches the list before members are torn down, so that it cannot ask this object for rows
    // during destruction.
    list.setModel (nullptr);
}

// Callers change the map through this reference, so with an owner's map a toggled folder is still
// remembered after this content is deleted.
std::map<juce::String, bool>& PresetCalloutContent::folderMap() noexcept
{
    return folderExpanded != nullptr ? *folderExpanded : ownFolderExpanded;
}

// Headers that yield the same key share one open state, so toggling one opens or closes the
// presets under both.
juce::String PresetCalloutContent::folderKey (const Row& row)
{
    return row.name.isNotEmpty() ? row.name : row.label;
}

bool PresetCalloutContent::isFolderOpen (const std::map<juce::String, bool>& map, const juce::String& key)
{
    const auto found = map.find (key);
    return found == map.end() || found->second;
}

// One pass that carries the state of the last header. With A closed and B open, the rows A, a1,
// a2, B, b1 become A, B, b1. A separator does not reset the state, so presets after it still
// follow the header above.
std::vector<PresetCalloutContent::Row> PresetCalloutContent::visibleRowsFor (const std::vector<Row>& rows,
                                                                            const std::map<juce::String, bool>& map)
{
    std::vector<Row> shown;
    bool folderOpen = true;

    for (const auto& row : rows)
    {
        if (row.kind == RowKind::folderHeader)
            folderOpen = isFolderOpen (map, folderKey (row));
        else if (row.kind == RowKind::preset && ! folderOpen)
            continue;

        shown.push_back (row);
    }

    return shown;
}

// The 8 is the 4 pixel margin above and below the list in resized(). Five rows give 148, twenty
// are capped at fourteen and give 400, and an empty list gives 8.
int PresetCalloutContent::menuHeightFor (int visibleRowCount) noexcept
{
    return rowHeight * juce::jlimit (0, maxVisibleRows, visibleRowCount) + 8;
}

// Row 5 gives 112, which leaves row 4 visible above it. Near the end of the list the viewport
// limits the position, so such a row sits lower.
int PresetCalloutContent::scrollTopForRow (int row) noexcept
{
    return juce::jmax (0, row - 1) * rowHeight;
}

int PresetCalloutContent::firstCurrentPresetRow (const std::vector<Row>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == RowKind::preset && rows[i].isCurrent)
            return (int) i;

    return -1;
}

// Ink takes precedence over hover. A preset gets ink for being current, not for being selected;
// the actions get it when selected. Headers and separators have no highlight, even under the
// mouse.
std::optional<juce::Colour> PresetCalloutContent::highlightFor (const Row& row, bool selected, bool hovered, bool canDelete)
{
    static const auto ink = juce::Colour::fromString (UiColours::ink);
    static const auto hover = juce::Colour (0xd98e8e8e);

    switch (row.kind)
    {
        case RowKind::preset:
            if (row.isCurrent)
                return ink;
            break;

        case RowKind::saveAction:
        case RowKind::deleteAction:
            // An unavailable delete action has its label painted in ink, so an ink fill behind it
            // would hide the text; it can still show the hover colour.
            if (selected && (row.kind == RowKind::saveAction || canDelete))
                return ink;
            break;

        default:
            return std::nullopt;
    }

    if (hovered)
        return hover;

    return std::nullopt;
}

void PresetCalloutContent::toggleFolder (const juce::String& key)
{
    auto& map = folderMap();
    // Since C++17 the right side is evaluated before map[key], so a key not in the map is read as
    // open before the lookup inserts false for it. Its first toggle therefore closes the folder.
    map[key] = ! isFolderOpen (map, key);
    // The target and the flag must be in place before the rebuild, which reads both to decide
    // where to scroll.
    scrollTargetFolder = key;
    scrollToFolderPending = true;
    rebuildVisibleRows();
}

void PresetCalloutContent::rebuildVisibleRows()
{
    auto* viewport = list.getViewport();
    // Saved before the row count and the box size change, since either can move the view. The
    // exchange below uses up the toggle request, so a later rebuild does not jump to the old
    // folder.
    const auto savedPosition = viewport != nullptr ? viewport->getViewPosition() : juce::Point<int>();
    const auto folderJustToggled = std::exchange (scrollToFolderPending, false);

    visibleRows = visibleRowsFor (allRows, folderMap());
    // The list asks getNumRows() here, so visibleRows must already hold the new rows; the box
    // height is derived from the same count.
    list.updateContent();
    updateBoxSize();

    auto restore = [&] { if (viewport != nullptr) viewport->setViewPosition (savedPosition); };

    if (folderJustToggled)
    {
        int header = -1;
        for (size_t i = 0; i < visibleRows.size() && header < 0; ++i)
            if (visibleRows[i].kind == RowKind::folderHeader && folderKey (visibleRows[i]) == scrollTargetFolder)
                header = (int) i;

        if (header < 0)
            restore();
        else if (viewport != nullptr)
            viewport->setViewPosition (savedPosition.x, header * rowHeight);
        else
            list.scrollToEnsureRowIsOnscreen (header);
    }
    else
    {
        restore();
    }

    const auto current = firstCurrentPresetRow (visibleRows);
    if (current >= 0)
    {
        // Passing true stops the list from scrolling by itself. After a toggle the header keeps
        // its place; otherwise the current preset's position replaces the restored one.
        list.selectRow (current, true);
        if (! folderJustToggled)
            scrollToRow (current);
    }
    else
    {
        // Reached when no preset is current or its folder is closed. Row numbers have shifted, so
        // an old selection could point at an unrelated row.
        list.deselectAllRows();
    }

    repaint();
}

void PresetCalloutContent::scrollToRow (int row)
{
    if (auto* viewport = list.getViewport())
        viewport->setViewPosition (viewport->getViewPositionX(), scrollTopForRow (row));
    else
        list.scrollToEnsureRowIsOnscreen (row);
}

// Null while the content has no call-out box among its parents, as during construction.
juce::CallOutBox* PresetCalloutContent::findBox() const
{
    return findParentComponentOfClass<juce::CallOutBox>();
}

void PresetCalloutContent::updateBoxSize()
{
    const auto height = menuHeightFor ((int) visibleRows.size());
    auto* box = findBox();

    // Without a box just the content's own height changes, and the box can take its size from that
    // when it is opened.
    if (box == nullptr)
    {
        if (getHeight() != height)
            setSize (getWidth(), height);
        return;
    }

    // Read before the resizing below, which may move the box. An anchor set by the owner wins over
    // the present position.
    const auto keep = hasAnchorPosition ? anchorPosition : box->getPosition();

    if (getHeight() != height)
    {
        setSize (getWidth(), height);
        box->setBounds (box->getX(), box->getY(), getWidth(), height);
    }

    box->setTopLeftPosition (keep);

    // The box moves itself after its content resizes; put it back once that has happened.
    juce::Component::SafePointer<juce::CallOutBox> weakBox (box);
    // The callback captures the weak box pointer and the position but not this object, so it does
    // nothing if the box is deleted within the delay.
    juce::Timer::callAfterDelay (1, [weakBox, keep]
    {
        if (auto* b = weakBox.getComponent())
            b->setTopLeftPosition (keep);
    });
}

void PresetCalloutContent::dismissBox()
{
    if (auto* box = findBox())
        box->dismiss();
}

void PresetCalloutContent::paint (juce::Graphics& g)
{
    auto style = panelStyleFromColour (juce::Colour::fromString (UiColours::panelLight));
    style.cornerRadius = 12.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

void PresetCalloutContent::resized()
{
    // The margins match menuHeightFor: a height of 148 leaves 140, exactly five rows. The lower
    // limit of 0 matters while the content has no width yet.
    list.setBounds (4, 4, juce::jmax (0, getWidth() - 8), juce::jmax (0, getHeight() - 8));

    // Done for one layout; later resizes leave the scroll position to the rebuild and the user.
    if (std::exchange (firstLayoutPending, false))
    {
        const auto current = firstCurrentPresetRow (visibleRows);
        if (current >= 0)
        {
            list.selectRow (current, true);
            scrollToRow (current);
        }
    }
}

int PresetCalloutContent::getNumRows()
{
    return (int) visibleRows.size();
}

void PresetCalloutContent::paintListBoxItem (int rowNumber, juce::Graphics& g, int w, int h, bool rowIsSelected)
{
    // A list box may ask for rows past the end of the data, so the index is checked before use.
    if (rowNumber < 0 || rowNumber >= (int) visibleRows.size())
        return;

    static const auto ink = juce::Colour::fromString (UiColours::ink);
    const auto& row = visibleRows[(size_t) rowNumber];
    // Leaves 10 pixels on either side. For w = 200, W is 180: a header's label spans 10 to 164 and
    // its folder icon 170 to 190.
    const auto W = juce::jmax (0, w - 20);
    const auto fullHeight = juce::jmax (0, h);

    if (const auto fill = highlightFor (row, rowIsSelected, rowNumber == list.hoveredRow, canDeleteCurrent))
    {
        g.setColour (*fill);
        // In a 28 pixel row the fill is 24 high, so a radius of 12 gives it fully rounded ends.
        g.fillRoundedRectangle (juce::Rectangle<float> (4.0f, 2.0f, (float) juce::jmax (0, w - 8), (float) juce::jmax (0, h - 4)), 12.0f);
    }

    auto drawLabel = [&] (const juce::String& text, juce::Rectangle<int> area)
    {
        g.drawText (text, area, juce::Justification::centredLeft, true);
    };

    switch (row.kind)
    {
        case RowKind::folderHeader:
        {
            g.setColour (juce::Colours::white);
            g.setFont (UiFonts::bold (18.0f));
            drawLabel (row.label, { 10, 0, W - juce::jmin (26, W), fullHeight });
            drawFolderIcon (g, juce::Rectangle<int> (W - 10, 6, 20, juce::jmax (0, h - 12)).toFloat(),
                            isFolderOpen (folderMap(), folderKey (row)) ? 0.9f : 0.45f);
            break;
        }

        case RowKind::preset:
        {
            g.setColour (juce::Colours::white);
            g.setFont (UiFonts::regularWithFallback (17.0f));
            const auto tickWidth = juce::jmin (16, W);

            if (row.isCurrent)
            {
                drawTickIcon (g, juce::Rectangle<int> (12, 6, juce::jmax (0, tickWidth - 4), juce::jmax (0, h - 12)).toFloat());
                g.setColour (juce::Colours::white);
                drawLabel ("  " + row.label, { tickWidth + 10, 0, W - tickWidth, fullHeight });
            }
            else
            {
                // The indent is made of leading spaces and so follows the font, while the current
                // preset's text starts after the tick at x 26.
                drawLabel ("       " + row.label, { 10, 0, W, fullHeight });
            }
            break;
        }

        case RowKind::separator:
            g.setColour (juce::Colours::black);
            g.drawLine (8.0f, (float) (h / 2), (float) (w - 8), (float) (h / 2), 1.0f);
            break;

        case RowKind::saveAction:
            g.setColour (juce::Colours::white);
            g.setFont (UiFonts::regularWithFallback (17.0f));
            drawLabel ("Save Preset", { 10, 0, W, fullHeight });
            break;

        case RowKind::deleteAction:
            g.setColour (canDeleteCurrent ? juce::Colours::white : ink);
            g.setFont (UiFonts::regularWithFallback (17.0f));
            drawLabel ("Delete Current Preset", { 10, 0, W, fullHeight });
            break;

        default:
            break;
    }
}

void PresetCalloutContent::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (row < 0 || row >= (int) visibleRows.size())
        return;

    // Copies: a rebuild replaces visibleRows, and a callback may close the box, deleting this.
    const auto clicked = visibleRows[(size_t) row];
    const juce::Component::SafePointer<PresetCalloutContent> self (this);
    auto dismissIfStillHere = [self] { if (self != nullptr) self->dismissBox(); };

    switch (clicked.kind)
    {
        case RowKind::folderHeader:
            toggleFolder (folderKey (clicked));
            // Drops the selection made by the click or the rebuild. The current preset stays
            // highlighted, because highlightFor goes by isCurrent.
            list.deselectAllRows();
            break;

        case RowKind::separator:
            list.deselectAllRows();
            break;

        case RowKind::preset:
            list.selectRow (row, true);
            // Calls a local copy of the callback: if the call deletes this object, the member is
            // destroyed but the running function is not. The captured pointer then reads null and
            // the dismissal is skipped.
            if (auto chosen = onPresetChosen)
                chosen (clicked.name);
            dismissIfStillHere();
            break;

        case RowKind::saveAction:
            if (auto save = onSave)
                save();
            dismissIfStillHere();
            break;

        case RowKind::deleteAction:
            // With canDeleteCurrent false nothing is deleted, yet the click still closes the box.
            if (auto remove = onDelete; canDeleteCurrent && remove)
                remove();
            dismissIfStillHere();
            break;

        default:
            break;
    }
}

// The shape is drawn in fractions of s, the shorter side. An area of 20 x 16 gives s = 16, a left
// offset of 2 and a corner radius of 2.88; the radius stops growing at 3. The path runs clockwise
// and ends where it began, so the outline closes without a separate call.
void PresetCalloutContent::drawFolderIcon (juce::Graphics& g, juce::Rectangle<float> area, float alpha)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto x0 = area.getX() + (area.getWidth() - s) / 2.0f;
    const auto y0 = area.getY() + (area.getHeight() - s) / 2.0f;
    const auto r = juce::jmin (0.18f * s, 3.0f);
    const auto yb = y0 + 0.33f * s;

    juce::Path p;
    p.startNewSubPath (x0 + r, yb);
    p.lineTo (x0 + 0.1f * s, yb);
    p.lineTo (x0 + 0.2f * s, y0 + 0.18f * s);
    p.lineTo (x0 + 0.65f * s, y0 + 0.18f * s);
    p.lineTo (x0 + 0.75f * s, yb);
    p.lineTo (x0 + s - r, yb);
    p.quadraticTo (x0 + s, yb, x0 + s, yb + r);
    p.lineTo (x0 + s, y0 + s - r);
    p.quadraticTo (x0 + s, y0 + s, x0 + s - r, y0 + s);
    p.lineTo (x0 + r, y0 + s);
    p.quadraticTo (x0, y0 + s, x0, y0 + s - r);
    p.lineTo (x0, yb + r);
    p.quadraticTo (x0, yb, x0 + r, yb);

    g.setColour (juce::Colours::white.withAlpha (alpha));
    g.strokePath (p, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Three points placed as fractions of the area, which need not be square: 12 x 16 gives (1.8,
// 8.8), (4.8, 12.8) and (10.2, 3.2), relative to its corner.
void PresetCalloutContent::drawTickIcon (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    juce::Path p;
    p.startNewSubPath (x + 0.15f * w, y + 0.55f * h);
    p.lineTo (x + 0.4f * w, y + 0.8f * h);
    p.lineTo (x + 0.85f * w, y + 0.2f * h);

    g.setColour (juce::Colours::white);
    g.strokePath (p, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
}
