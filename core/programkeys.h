#pragma once
// The program's registry keys, shared by the start-up, the windows and the rules that keep their
// settings there.

// The program's machine-wide registry key (under HKEY_LOCAL_MACHINE).
inline constexpr const char* kProgramRegistryKey = "SOFTWARE\\Bellquist\\Orvalo 5\\5.0.0.0";
// The per-user key of the chosen interface language (under HKEY_CURRENT_USER): a value named by
// the program's full path holds the language module's abbreviation ("ENG"). The options dialog
// writes it; it takes effect at the next start.
inline constexpr const char* kLocaleRegistryKey = "Software\\Orvalo 5\\Locales";
