#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace VeyDialog
{
    /** A list box that follows the mouse with a hover row, also while the mouse is over its row
        components (it listens to the viewport's content and all its children). */
    class HoverListBox : public juce::ListBox
    {
    public:
        HoverListBox (const juce::String& name, juce::ListBoxModel* listModel);
        ~HoverListBox() override;

        /** Called after the mouse has left the list; empty at first. */
        std::function<void()> onMouseExit;
        /** The viewport's content component this list listens to. */
        juce::WeakReference<juce::Component> viewedContent;
        /** The row under the mouse, or -1. */
        int hoveredRow = -1;

        void mouseMove (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void resized() override;

        /** Listens to the viewport's present content component (and its children) instead of an
            earlier one. */
        void attachToViewedContent();

        /** The row under a point in the list's coordinates: -1 outside 0..width-1, above the first
            row or past the last one. */
        static int rowAtPosition (int x, int y, int listWidth, int viewportTop, int viewY, int rowHeight, int numRows) noexcept;

    private:
        void updateHoveredRow (const juce::MouseEvent&);
    };

    /** The preset menu shown in a call-out box: collapsible folder headers, their presets with a
        tick at the current one, a separator and the "Save Preset" and "Delete Current Preset"
        actions. It sizes itself (and the box) to the visible rows, keeps folder states in the
        owner's map, and reports a chosen preset, a save or a delete before it dismisses the box.
        Message thread only. */
    class PresetCalloutContent : public juce::Component,
                                 public juce::ListBoxModel
    {
    public:
        /** The kinds of rows. */
        enum RowKind : int
        {
            folderHeader = 0,
            preset = 1,
            separator = 2,
            saveAction = 3,
            deleteAction = 4
        };

        /** One row of the menu, filled by the editor. */
        struct Row
        {
            /** A RowKind. */
            int kind = RowKind::preset;
            /** Folder header: the folder's key (the label when empty). Preset: the full preset
                name passed to onPresetChosen. */
            juce::String name;
            /** The text shown. */
            juce::String label;
            /** Preset: the active slot's preset. */
            bool isCurrent = false;
        };

        /** The map may be null (the content then keeps its own); the owner passes one that
            outlives every opening so folder states persist. Does not set the content's width. */
        PresetCalloutContent (std::vector<Row> rows,
                              std::function<void (const juce::String&)> onPresetChosen,
                              std::function<void()> onSave,
                              std::function<void()> onDelete,
                              bool canDeleteCurrent,
                              std::map<juce::String, bool>* folderExpanded);
        ~PresetCalloutContent() override;

        std::vector<Row> visibleRows;
        std::vector<Row> allRows;
        std::map<juce::String, bool>* folderExpanded = nullptr;
        std::map<juce::String, bool> ownFolderExpanded;
        std::function<void (const juce::String&)> onPresetChosen;
        std::function<void()> onSave;
        std::function<void()> onDelete;
        bool canDeleteCurrent = false;
        /** The box's top-left corner to keep, set by the owner after opening the box. */
        juce::Point<int> anchorPosition;
        bool hasAnchorPosition = false;
        bool firstLayoutPending = false;
        juce::String scrollTargetFolder;
        bool scrollToFolderPending = false;
        HoverListBox list;

        static constexpr int rowHeight = 28;
        static constexpr int maxVisibleRows = 14;

        int getNumRows() override;
        void paintListBoxItem (int rowNumber, juce::Graphics&, int width, int height, bool rowIsSelected) override;
        void listBoxItemClicked (int row, const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;
        void resized() override;

        /** Opens or closes a folder and scrolls its header to the top. */
        void toggleFolder (const juce::String& key);
        /** Refills visibleRows from allRows and the map, resizes, scrolls and selects. */
        void rebuildVisibleRows();
        /** Puts row i second from the top (the first two rows leave the list at the top). */
        void scrollToRow (int row);

        /** The map in use: the owner's, or the content's own. */
        std::map<juce::String, bool>& folderMap() noexcept;

        /** The key of a folder header. */
        static juce::String folderKey (const Row& row);
        /** A folder is open unless the map holds false for it. */
        static bool isFolderOpen (const std::map<juce::String, bool>& map, const juce::String& key);
        /** Headers, separators and actions always show; a preset shows while the last header
            above it is open (presets before the first header always show). */
        static std::vector<Row> visibleRowsFor (const std::vector<Row>& rows, const std::map<juce::String, bool>& map);
        /** rowHeight × min (14, rows) + 8. */
        static int menuHeightFor (int visibleRowCount) noexcept;
        /** The view position that puts row i second from the top. */
        static int scrollTopForRow (int row) noexcept;
        /** The first row that is a current preset, or -1. */
        static int firstCurrentPresetRow (const std::vector<Row>& rows);
        /** The highlight behind a row, if any. */
        static std::optional<juce::Colour> highlightFor (const Row& row, bool selected, bool hovered, bool canDeleteCurrent);

        /** Strokes the folder icon in white at the alpha, inside the square centred in the area. */
        static void drawFolderIcon (juce::Graphics&, juce::Rectangle<float> area, float alpha);
        /** Strokes the tick icon in white. */
        static void drawTickIcon (juce::Graphics&, juce::Rectangle<float> area);

    private:
        void updateBoxSize();
        void dismissBox();
        juce::CallOutBox* findBox() const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetCalloutContent)
    };
}
