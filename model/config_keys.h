// The keys of the configuration store, each spelled here and nowhere else.
#pragma once

// Preferences.
inline constexpr char KEY_PROJECT_PATH[] = "/Options/Default project path";
inline constexpr char KEY_PRAYBUILDER_PATH[] = "/Options/Path to PRAYBuilder";
inline constexpr char KEY_AGENT_TYPE[] = "/Options/Default Agent Type";
inline constexpr char KEY_LINUX_MODE[] = "/Options/Linux mode";

// Start-up: the program's folder, whether the language was never asked for,
// and the interface language (its code and its name).
inline constexpr char KEY_APP_PATH[] = "/App path";
inline constexpr char KEY_FIRST_START[] = "/First start";
inline constexpr char KEY_LOCALE_ID[] = "locid";
inline constexpr char KEY_LANGUAGE[] = "Language";

// The main window's geometry.
inline constexpr char KEY_POS_X[] = "/posX";
inline constexpr char KEY_POS_Y[] = "/posY";
inline constexpr char KEY_WIDTH[] = "/width";
inline constexpr char KEY_HEIGHT[] = "/height";
inline constexpr char KEY_MAXIMIZED[] = "/maximized";

// The file history's entries, numbered from 1 (the library's history reads
// them under the same names).
inline constexpr char KEY_HISTORY_ENTRY_FORMAT[] = "/file%d";
