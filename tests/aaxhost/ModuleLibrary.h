// The loader seam of the AAX test host: the module's shared library opened the platform's way
// (dlopen on Linux, LoadLibraryW on Windows), its exports looked up by name and listed.
#pragma once

#include <set>
#include <string>

namespace aaxhost
{
    class ModuleLibrary
    {
    public:
        ModuleLibrary() = default;
        ~ModuleLibrary() { Close(); }
        ModuleLibrary (const ModuleLibrary&) = delete;
        ModuleLibrary& operator= (const ModuleLibrary&) = delete;

        /** Opens the library at the path (UTF-8); false with the system's message on failure. */
        bool Open (const std::string& path, std::string& error);
        /** Closes it (nothing when it is not open). */
        void Close();
        bool IsOpen() const { return handle != nullptr; }

        /** The exported function of this name, or null. */
        void* Symbol (const char* name) const;

        /** The names of every symbol the open library exports (Linux: its dynamic symbols, by
            nm; Windows: its export table). */
        std::set<std::string> ExportedNames() const;

    private:
        void* handle = nullptr;
        std::string path;
    };
}
