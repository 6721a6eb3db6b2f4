/*
 * Wraps the platform's dynamic loader behind one interface: open a module, look up a symbol, list
 * the exported names, close it. The Windows half reads the export table from the mapped image,
 * while the other half runs nm on the file at the remembered path. Both keep handle and path in
 * step, set together after a successful load and cleared together by Close.
 */
#include "ModuleLibrary.h"

#if defined (_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

#include <cstdio>
#include <memory>
#include <vector>

namespace aaxhost
{
#if defined (_WIN32)
    namespace
    {
        std::wstring Wide (const std::string& utf8)
        {
            // A length of -1 makes the count include the terminating null, so "abc" gives 4. Text
            // that can't be converted gives 0 and ends up as an empty string.
            const int length = MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
            std::vector<wchar_t> wide (static_cast<size_t> (length > 0 ? length : 1), L'\0');

            if (length > 0)
                MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);

            return wide.data();
        }
    }

    bool ModuleLibrary::Open (const std::string& modulePath, std::string& error)
    {
        // Any module already open is released first, so a failed load leaves the object closed
        // with an empty path.
        Close();
        handle = reinterpret_cast<void*> (LoadLibraryW (Wide (modulePath).c_str()));

        if (handle == nullptr)
        {
            error = "LoadLibraryW failed with error " + std::to_string (GetLastError()) + " for " + modulePath;
            return false;
        }

        path = modulePath;
        return true;
    }

    void ModuleLibrary::Close()
    {
        if (handle != nullptr)
            FreeLibrary (reinterpret_cast<HMODULE> (handle));

        handle = nullptr;
        path.clear();
    }

    void* ModuleLibrary::Symbol (const char* name) const
    {
        return handle != nullptr ? reinterpret_cast<void*> (GetProcAddress (reinterpret_cast<HMODULE> (handle), name)) : nullptr;
    }

    std::set<std::string> ModuleLibrary::ExportedNames() const
    {
        std::set<std::string> names;

        if (handle == nullptr)
            return names;

        // The export table of the image the loader mapped.
        const auto* base = static_cast<const unsigned char*> (handle);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*> (base);
        // The module handle is the image's base address, and the offsets in its headers and tables
        // are relative to that base.
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*> (base + dos->e_lfanew);
        const auto& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];

        if (entry.VirtualAddress == 0 || entry.Size == 0)
            return names;

        const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*> (base + entry.VirtualAddress);
        const auto* nameOffsets = reinterpret_cast<const DWORD*> (base + directory->AddressOfNames);

        // Only exports with a name are listed; those exported by ordinal alone don't appear.
        for (DWORD i = 0; i < directory->NumberOfNames; ++i)
            names.insert (reinterpret_cast<const char*> (base + nameOffsets[i]));

        return names;
    }
#else
    bool ModuleLibrary::Open (const std::string& modulePath, std::string& error)
    {
        Close();
        // RTLD_NOW resolves undefined symbols here, so a missing dependency fails the open and not
        // a later call. RTLD_LOCAL keeps the module's symbols from resolving references in
        // libraries loaded afterwards.
        handle = dlopen (modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);

        if (handle == nullptr)
        {
            error = dlerror();
            return false;
        }

        path = modulePath;
        return true;
    }

    // Pointers obtained from Symbol must not be used after this. A second call does nothing, since
    // the handle is already null.
    void ModuleLibrary::Close()
    {
        if (handle != nullptr)
            dlclose (handle);

        handle = nullptr;
        path.clear();
    }

    void* ModuleLibrary::Symbol (const char* name) const
    {
        return handle != nullptr ? dlsym (handle, name) : nullptr;
    }

    std::set<std::string> ModuleLibrary::ExportedNames() const
    {
        std::set<std::string> names;

        if (handle == nullptr)
            return names;

        const std::string command = "nm -D --defined-only '" + path + "'";
        std::unique_ptr<FILE, int (*) (FILE*)> pipe (popen (command.c_str(), "r"), pclose);

        if (pipe == nullptr)
            return names;

        char line[1024];

        while (std::fgets (line, sizeof (line), pipe.get()) != nullptr)
        {
            std::string text (line);
            text.erase (text.find_last_not_of ("\r\n") + 1);
            const auto lastSpace = text.find_last_of (' ');
            // The name is the last field of an nm line: "0000000000001139 T ACFStartup" yields
            // "ACFStartup". A line without a space is taken whole.
            names.insert (lastSpace == std::string::npos ? text : text.substr (lastSpace + 1));
        }

        return names;
    }
#endif
}
