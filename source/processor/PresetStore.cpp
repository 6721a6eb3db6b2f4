#include "PresetStore.h"

#include "CheckedXmlReader.h"
#include "XmlText.h"

#include <BinaryData.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace
{
// Factory files are written by the first store of the process only; later stores, including the
// temporary ones a host makes while scanning, leave the folder as it is.
std::atomic<int> factoryPresetsInstalled { 0 };

// Bytes the installer's file stream collects before going to disk; writeWithoutCarriageReturns
// hands it one byte at a time, so the buffer keeps that cheap.
constexpr int installBufferSize = 16384;
// Counted in characters, not bytes, and without the extension.
constexpr int maxPresetNameLength = 64;

const juce::Identifier isStateAProperty { "isStateA" };
const juce::Identifier presetNameProperty { "presetName" };

// Touches only the root's own properties, with no undo manager. Removing an absent property does
// nothing, so a tree without them passes through unchanged.
void removeSlotMetadata (juce::ValueTree& tree)
{
    tree.removeProperty (isStateAProperty, nullptr);
    tree.removeProperty (presetNameProperty, nullptr);
}

// Dots and spaces are stripped in one loop because they can alternate: "Kick. ." becomes "Kick".
// Windows drops such endings itself, so keeping them would give a file whose name differs from the
// one asked for.
juce::String dropTrailingDotsAndSpaces (juce::String n)
{
    while (n.isNotEmpty() && (n.endsWithChar ('.') || n.endsWithChar (' ')))
        n = n.dropLastCharacters (1);

    return n.trim();
}

/** A name beginning with a dot would be a hidden file, which the listing skips: the preset would
    be saved and never shown. */
juce::String dropLeadingDotsAndSpaces (juce::String n)
{
    while (n.startsWithChar ('.') || n.startsWithChar (' '))
        n = n.substring (1);

    return n;
}

bool isInvalidCleanName (const juce::String& n)
{
    return n.isEmpty() || n == "." || n == "..";
}

bool isAtoiSpace (juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/** The integer atoi would read, kept within a small range so long digit runs cannot overflow. */
int readLeadingInteger (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (isAtoiSpace (*p))
        ++p;

    bool negative = false;

    // At most one sign is taken, so "+-1" stops at the minus and gives 0, as does text with no
    // digits.
    if (*p == '+' || *p == '-')
        negative = (p.getAndAdvance() == '-');

    int value = 0;

    // The limit is applied after each digit, so the largest intermediate value is 1000000 * 10 +
    // 9, well inside an int. The string's terminating zero is no digit and ends the loop.
    while (*p >= '0' && *p <= '9')
        value = juce::jmin (1000000, value * 10 + (int) (p.getAndAdvance() - '0'));

    return negative ? -value : value;
}

/** A path's bytes, without asking anything that could decode them. */
const char* rawBytes (const juce::String& text, size_t& numBytes)
{
    const auto* bytes = text.toRawUTF8();
    numBytes = std::strlen (bytes);
    return bytes;
}

namespace fs = std::filesystem;

fs::path toFsPath (const juce::File& folder)
{
    return fs::u8path (folder.getFullPathName().toStdString());
}

/** An entry's name as UTF-8 bytes (on POSIX exactly as the disk holds them); none when the name
    cannot be had as such. */
std::optional<std::string> entryName (const fs::directory_entry& entry)
{
    try
    {
        return entry.path().filename().u8string();
    }
    catch (...)
    {
        return std::nullopt;
    }
}

juce::String presetNameForRelativePath (const juce::String& relativePath)
{
    return relativePath.replaceCharacter ('\\', '/').upToLastOccurrenceOf (PresetStore::fileExtension, false, false);
}

size_t countBytesWithoutCarriageReturns (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    const auto numBytes = text.getNumBytesAsUTF8();
    size_t count = 0;

    for (size_t i = 0; i < numBytes; ++i)
        if (bytes[i] != '\r')
            ++count;

    return count;
}

/** Where a device name is a device (Windows), a look-up of one would open the device: the console,
    a serial or a printer port, which a read may wait on for ever. Elsewhere such a file is a file
    like any other and keeps loading (the name cleaner refuses new ones on every system). */
bool refusesDeviceNames (const juce::String& relativePath)
{
   #if JUCE_WINDOWS
    return PresetStore::isPathToAWindowsDevice (relativePath);
   #else
    juce::ignoreUnused (relativePath);
    return false;
   #endif
}

/** One pass of the name rules; sanitisePresetName repeats it until it changes nothing. */
juce::String sanitiseOnce (const juce::String& name, juce::String& reason)
{
    reason.clear();

    // Broken UTF-8 first, before any text operation misreads it.
    size_t numBytes = 0;
    const auto* bytes = rawBytes (name, numBytes);

    if (! XmlText::isWellFormedUtf8 (bytes, numBytes))
    {
        reason = PresetStore::invalidNameReason;
        return {};
    }

    auto n = name.trim();

    if (n.endsWithIgnoreCase (PresetStore::fileExtension))
        n = n.dropLastCharacters (4);

    juce::String cleaned;
    cleaned.preallocateBytes (n.getNumBytesAsUTF8());

    for (auto p = n.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const bool forbidden = c < 32 || juce::String ("\"*/:<>?\\|").containsChar (c);
        cleaned += forbidden ? juce::juce_wchar (' ') : c;
    }

    // Control characters are spaces by now; what else XML cannot carry (U+FFFE, U+FFFF) would
    // make every chunk that names the preset unreadable.
    if (! XmlText::canCarry (cleaned))
    {
        reason = PresetStore::invalidNameReason;
        return {};
    }

    n = cleaned;

    while (n.contains ("  "))
        n = n.replace ("  ", " ");

    n = dropTrailingDotsAndSpaces (dropLeadingDotsAndSpaces (n.trim()));

    if (isInvalidCleanName (n))
    {
        reason = PresetStore::invalidNameReason;
        return {};
    }

    // Also with an extension: Windows takes "con.txt" for the console, and a preset of that name
    // could be no file there (saving it would write into the device).
    if (PresetStore::isReservedDeviceName (n.toUpperCase()) || PresetStore::isWindowsDeviceFileName (n))
    {
        reason = PresetStore::reservedNameReason;
        return {};
    }

    if (n.length() > maxPresetNameLength)
        n = n.substring (0, maxPresetNameLength).trim();

    n = dropTrailingDotsAndSpaces (n);

    if (isInvalidCleanName (n))
    {
        reason = PresetStore::invalidNameReason;
        return {};
    }

    return n;
}
} // namespace

//==============================================================================
PresetStore::PresetStore (juce::AudioProcessorValueTreeState& state,
                          const juce::String& companyName, const juce::String& productName,
                          std::atomic<bool>* loadingFlag, std::atomic<bool>* ignoreFlag,
                          std::function<void (const juce::String&)> loadedCallback)
    : parameterState (state),
      isLoadingState (loadingFlag),
      ignoreParameterChanges (ignoreFlag),
      onPresetLoaded (std::move (loadedCallback))
{
    presetsFolder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                        .getChildFile (companyName)
                        .getChildFile (productName)
                        .getChildFile ("Presets");
    factoryFolder = presetsFolder.getChildFile ("Factory");
    userFolder = presetsFolder.getChildFile ("User");

    // Failures are silent: the store goes on with whatever is on disk.
    presetsFolder.createDirectory();
    factoryFolder.createDirectory();
    userFolder.createDirectory();

    // Comes after the folders exist, because each file is written through a temporary one beside
    // its target, and before the check below, so that an embedded Default wins over one made from
    // the current tree.
    installFactoryPresets();

    if (! factoryFolder.getChildFile (juce::String ("Default") + fileExtension).existsAsFile())
        writeDefaultPreset();
}

//==============================================================================
bool PresetStore::loadPreset (const juce::File& file)
{
    // Before any path code: a broken name derails it, and the name is what the slot would take.
    if (file == juce::File() || ! hasCarriableName (file, presetsFolder) || ! file.existsAsFile())
        return false;

    auto tree = readPresetText (file);

    if (! tree.isValid())
        return false;

    removeSlotMetadata (tree);

    {
        // Ignore flag first, so the listener already drops the change when the audio thread
        // sees the loading flag.
        if (ignoreParameterChanges != nullptr) ignoreParameterChanges->store (true);
        if (isLoadingState != nullptr)         isLoadingState->store (true);

        struct FlagReset
        {
            PresetStore& store;
            ~FlagReset() { store.clearLoadingFlags(); }
        } flagReset { *this };

        parameterState.replaceState (tree); // takes the tree's own lock
    }

    if (onPresetLoaded)
        onPresetLoaded (presetNameForFile (file, presetsFolder));

    return true;
}

bool PresetStore::loadDefaultPreset()
{
    const auto file = factoryFolder.getChildFile (juce::String ("Default") + fileExtension);

    if (! file.existsAsFile())
        return false;

    // A Default that exists but is refused by the parser also gives false.
    return loadPreset (file);
}

bool PresetStore::savePreset (const juce::File& file, juce::String& error)
{
    error.clear();

    // The name checks hand out an invalid file for a name that would leave its folder; a name
    // XML cannot carry must not become a preset the listing would have to skip.
    if (file == juce::File() || ! hasCarriableName (file, presetsFolder))
    {
        error = invalidNameReason;
        return false;
    }

    auto state = parameterState.copyState(); // flushes pending values under the tree's lock
    removeSlotMetadata (state);

    const auto xml = state.createXml();

    if (xml == nullptr)
    {
        error = "Save failed (could not serialise state).";
        return false;
    }

    if (! xml->writeTo (file))
    {
        error = "Save failed (writeTo returned false).";
        return false;
    }

    return true;
}

//==============================================================================
juce::StringArray PresetStore::listPresetNames() const
{
    juce::StringArray names;

    // Our own walk rather than the framework's directory iterator, which decodes every entry's
    // name (reading past the end of one that stops inside a UTF-8 sequence) before we could look
    // at it: here a name is checked as bytes first, and only a carriable one becomes text.
    struct Folder
    {
        fs::path path, realPath;
        juce::String relative; // "" or ending with '/'
        std::shared_ptr<const Folder> above;
    };

    const auto isOnTheWayDown = [] (const Folder& from, const fs::path& realPath)
    {
        for (const auto* f = &from; f != nullptr; f = f->above.get())
            if (f->realPath == realPath)
                return true;

        return false;
    };

    std::error_code error;
    const auto root = toFsPath (presetsFolder);
    const auto realRoot = fs::canonical (root, error);
    std::vector<std::shared_ptr<const Folder>> pending { std::make_shared<const Folder> (Folder { root, error ? root : realRoot, {}, {} }) };
    const auto caseSensitive = juce::File::areFileNamesCaseSensitive();

    while (! pending.empty())
    {
        const auto folder = std::move (pending.back());
        pending.pop_back();

        for (fs::directory_iterator it (folder->path, error), end; ! error && it != end; it.increment (error))
        {
            const auto bytes = entryName (*it);

            // Hidden entries are skipped: the installation's temporary files are hidden and may
            // be left behind by a crash.
            if (! bytes.has_value() || bytes->empty() || (*bytes)[0] == '.'
                || ! XmlText::canCarry (bytes->data(), bytes->size()))
                continue;

            const auto name = juce::String::fromUTF8 (bytes->data(), (int) bytes->size());
            std::error_code statusError;

            if (! it->is_directory (statusError))
            {
                if (caseSensitive ? name.endsWith (fileExtension) : name.endsWithIgnoreCase (fileExtension))
                    names.add (presetNameForRelativePath (folder->relative + name));

                continue;
            }

            // Only a link can lead back to a folder on the way down, which would be walked for
            // ever: its target is compared with the real path of each folder above.
            auto realPath = folder->realPath / it->path().filename();

            if (it->is_symlink (statusError))
            {
                realPath = fs::canonical (it->path(), statusError);

                if (statusError || isOnTheWayDown (*folder, realPath))
                    continue;
            }

            pending.push_back (std::make_shared<const Folder> (Folder { it->path(), realPath, folder->relative + name + "/", folder }));
        }
    }

    names.sort (true);
    return names;
}

juce::File PresetStore::getUserPresetFile (const juce::String& name) const
{
    // Before trimming: the framework's text code misreads broken UTF-8.
    if (! XmlText::canCarry (name))
        return {};

    const auto n = name.trim();

    if (! isContainedRelativePath (n) || refusesDeviceNames (n + fileExtension))
        return {};

    const auto file = childFile (userFolder, n + fileExtension);
    return file.isAChildOf (userFolder) ? file : juce::File();
}

juce::File PresetStore::resolvePresetFile (const juce::String& name) const
{
    if (! XmlText::canCarry (name))
        return {};

    auto n = name.trim().replaceCharacter ('\\', '/');

    if (n.endsWithIgnoreCase (fileExtension))
        n = n.dropLastCharacters (4).trim();

    if (! isContainedRelativePath (n) || refusesDeviceNames (n + fileExtension))
        return {};

    if (! n.containsChar ('/'))
    {
        const auto userFile = childFile (userFolder, n + fileExtension);

        if (userFile.existsAsFile())
            return userFile;

        const auto factoryFile = childFile (factoryFolder, n + fileExtension);

        if (factoryFile.existsAsFile())
            return factoryFile;

        return userFile;
    }

    const auto file = childFile (presetsFolder, n + fileExtension);
    return file.isAChildOf (presetsFolder) ? file : juce::File();
}

//==============================================================================
juce::String PresetStore::sanitisePresetName (const juce::String& name, juce::String& reason)
{
    // Until a pass changes nothing: a ".vey" that only reaches the end on the way ("Name.vey.",
    // "Name.vey.vey", "Name.vey" and a control character) would otherwise stay, and the look-up,
    // which drops that ending, would name another file than the one saved.
    auto n = sanitiseOnce (name, reason);

    while (n.isNotEmpty())
    {
        auto again = sanitiseOnce (n, reason);

        if (again == n)
            break;

        n = std::move (again);
    }

    return n;
}

bool PresetStore::isReservedDeviceName (const juce::String& upperCaseName)
{
    if (upperCaseName == "CON" || upperCaseName == "PRN" || upperCaseName == "AUX" || upperCaseName == "NUL")
        return true;

    if (upperCaseName.startsWith ("COM") || upperCaseName.startsWith ("LPT"))
    {
        // "COM1" reads 1 and is reserved, "COM10" reads 10 and is not, and "COMPRESSOR" has no
        // digits, reads 0 and is allowed. Text after the digit is ignored, so "COM1 MIX" is
        // reserved too.
        const auto number = readLeadingInteger (upperCaseName.substring (3));
        return number >= 1 && number <= 9;
    }

    return false;
}

bool PresetStore::isWindowsDeviceFileName (const juce::String& fileName)
{
    auto base = fileName.upToFirstOccurrenceOf (".", false, false);

    while (base.endsWithChar (' '))
        base = base.dropLastCharacters (1);

    base = base.toUpperCase();

    if (isReservedDeviceName (base))
        return true;

    // Windows counts the Latin-1 superscripts as digits of COM and LPT ports.
    const auto superscriptPort = (base.startsWith ("COM") || base.startsWith ("LPT")) && base.length() == 4
                                 && juce::String (juce::CharPointer_UTF8 ("\xc2\xb9\xc2\xb2\xc2\xb3")).containsChar (base[3]);
    return superscriptPort;
}

bool PresetStore::isPathToAWindowsDevice (const juce::String& relativePath)
{
    for (const auto& segment : juce::StringArray::fromTokens (relativePath.replaceCharacter ('\\', '/'), "/", ""))
        if (isWindowsDeviceFileName (segment))
            return true;

    return false;
}

bool PresetStore::isContainedRelativePath (const juce::String& relativePath)
{
    const auto p = relativePath.replaceCharacter ('\\', '/');

    // A colon is a drive or a stream on Windows. "~" is left to childFile.
    if (p.startsWithChar ('/') || p.containsChar (':'))
        return false;

    for (const auto& segment : juce::StringArray::fromTokens (p, "/", ""))
        if (segment.isNotEmpty() && segment.containsOnly (". "))
            return false;

    return true;
}

juce::File PresetStore::childFile (const juce::File& folder, const juce::String& relativePath)
{
    // getChildFile takes a path starting with "~" for the home folder (or another user's);
    // behind "./" it is a name like any other, and getChildFile drops the "./".
    return folder.getChildFile ("./" + relativePath);
}

juce::String PresetStore::presetNameForFile (const juce::File& file, const juce::File& folder)
{
    return presetNameForRelativePath (file.getRelativePathFrom (folder));
}

bool PresetStore::hasCarriableName (const juce::File& file, const juce::File& folder)
{
    size_t pathBytes = 0, folderBytes = 0;
    const auto* path = rawBytes (file.getFullPathName(), pathBytes);
    const auto* base = rawBytes (folder.getFullPathName(), folderBytes);

    // Only the part below the folder becomes the name; the folder's own path is the user's.
    const auto below = folderBytes > 0 && pathBytes > folderBytes && std::memcmp (path, base, folderBytes) == 0
                       && path[folderBytes] == juce::File::getSeparatorChar();

    return below ? XmlText::canCarry (path + folderBytes + 1, pathBytes - folderBytes - 1)
                 : XmlText::canCarry (path, pathBytes);
}

//==============================================================================
bool PresetStore::writeWithoutCarriageReturns (juce::OutputStream& stream, const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    const auto numBytes = text.getNumBytesAsUTF8();

    // Testing single bytes is sound in UTF-8, where every byte of a multi-byte character is 0x80
    // or above and cannot look like a carriage return.
    for (size_t i = 0; i < numBytes; ++i)
        if (bytes[i] != '\r' && ! stream.write (bytes + i, 1))
            return false;

    stream.flush();

    if (auto* fileStream = dynamic_cast<juce::FileOutputStream*> (&stream))
        return fileStream->getStatus().wasOk();

    return true;
}

bool PresetStore::replaceFileWithText (const juce::File& target, const juce::String& text)
{
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    bool complete = false;

    {
        // The inner block closes the stream, writing out its buffer, before the size is read and
        // the target replaced; Windows would not normally let an open file be moved.
        juce::FileOutputStream stream (temporary.getFile(), installBufferSize);

        if (stream.openedOk())
            complete = writeWithoutCarriageReturns (stream, text);
    }

    // The stream does not report a short write when it flushes its buffer (a full disk), so only
    // the size that reached the disk proves the file complete. An incomplete temporary file is
    // deleted with it and the target keeps what it had.
    complete = complete && temporary.getFile().getSize() == (juce::int64) countBytesWithoutCarriageReturns (text);

    return complete && temporary.overwriteTargetFileWithTemporary();
}

const char* PresetStore::getResourceFileName (const char* resourceName)
{
    // The generated lookup compares with strcmp and would crash on null.
    if (resourceName == nullptr)
        return nullptr;

    return BinaryData::getNamedResourceOriginalFilename (resourceName);
}

//==============================================================================
void PresetStore::installFactoryPresets()
{
    int expected = 0;

    // Exactly one caller changes 0 to 1, even when stores are built on several threads. The flag
    // is set before the work, so a failed write is not tried again in this process.
    if (! factoryPresetsInstalled.compare_exchange_strong (expected, 1))
        return;

    for (const auto& fileName : getFactoryPresetFileNames())
    {
        const auto text = getFactoryPresetText (fileName);

        // Existing files are replaced without comparison, so edits to an embedded factory preset
        // last only until the next process installs it. Empty text means no usable resource and
        // leaves the file alone.
        if (text.isNotEmpty())
            replaceFileWithText (factoryFolder.getChildFile (fileName), text);
    }
}

juce::StringArray PresetStore::getFactoryPresetFileNames() const
{
    juce::StringArray names;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const char* resourceName = BinaryData::namedResourceList[i];

        // The resource generator turns the dot of a file name into an underscore, so ".vey" files
        // are found by this suffix; the real file name is looked up separately.
        if (! juce::String (resourceName).endsWithIgnoreCase ("_vey"))
            continue;

        const char* fileName = getResourceFileName (resourceName);

        if (fileName == nullptr)
            continue;

        int size = 0;
        const char* data = BinaryData::getNamedResource (resourceName, size);

        // Only presets that the loading parser accepts are listed, so an embedded file of another
        // tree type is not installed.
        if (data != nullptr && size > 0 && isValidPresetText (juce::String::fromUTF8 (data, size)))
            names.add (fileName);
    }

    names.sort (true);
    return names;
}

juce::String PresetStore::getFactoryPresetText (const juce::String& fileName) const
{
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const char* resourceName = BinaryData::namedResourceList[i];

        if (! juce::String (resourceName).endsWithIgnoreCase ("_vey"))
            continue;

        const char* resourceFileName = getResourceFileName (resourceName);

        if (resourceFileName == nullptr || ! fileName.equalsIgnoreCase (resourceFileName))
            continue;

        int size = 0;
        const char* data = BinaryData::getNamedResource (resourceName, size);

        if (data == nullptr || size <= 0)
            return {};

        auto text = juce::String::fromUTF8 (data, size);
        // The first resource with a matching name decides: if its text is invalid the result is
        // empty and the search does not go on.
        return isValidPresetText (text) ? text : juce::String();
    }

    return {};
}

bool PresetStore::isValidPresetText (const juce::String& text) const
{
    return text.isNotEmpty() && parsePresetText (text.toRawUTF8(), text.getNumBytesAsUTF8()).isValid();
}

juce::ValueTree PresetStore::parsePresetText (const void* data, size_t numBytes) const
{
    const auto read = CheckedXmlReader::read (data, numBytes, CheckedXmlReader::Rules::presetFile());

    if (read.element == nullptr)
        return {};

    // Reads against the live tree's type, so parameterState.state must have its final type before
    // a store is constructed, as the constructor already checks the factory presets this way.
    return CheckedXmlReader::toParameterTree (*read.element, parameterState.state.getType());
}

juce::ValueTree PresetStore::readPresetText (const juce::File& file) const
{
    // Read at most one byte more than the limit: a larger file is refused without reading it whole.
    juce::FileInputStream stream (file);
    juce::MemoryBlock bytes;

    // The extra byte tells a full-size file from a larger one: 1048576 bytes are accepted, 1048577
    // read means refusal.
    if (! stream.openedOk() || stream.readIntoMemoryBlock (bytes, (ssize_t) maxPresetFileBytes + 1) > maxPresetFileBytes)
        return {};

    return parsePresetText (bytes.getData(), bytes.getSize());
}

void PresetStore::writeDefaultPreset()
{
    juce::String ignoredError;
    // A failed write is ignored; loadDefaultPreset then finds no file and returns false.
    savePreset (factoryFolder.getChildFile (juce::String ("Default") + fileExtension), ignoredError);
}

void PresetStore::clearLoadingFlags() noexcept
{
    // Called from FlagReset's destructor, so it must not throw. Either flag may be null.
    if (ignoreParameterChanges != nullptr) ignoreParameterChanges->store (false);
    if (isLoadingState != nullptr)         isLoadingState->store (false);
}
