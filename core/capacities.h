#pragma once

// Capacities of the shared tables. Every table is 1-based: index 0 is unused.
inline constexpr int kMaxTopicCaptions = 20;
inline constexpr int kMaxCaptionSets = 3;      // interface languages
inline constexpr int kMaxDictLists = 8;
inline constexpr int kMaxFonts = 56;
inline constexpr int kMaxMenus = 6;
inline constexpr int kMaxMenuEntries = 6;      // single-language menus, and dirs/numbers
inline constexpr int kMaxMenuEntriesML = 8;    // captions of multi-language menus
inline constexpr int kMaxFontPaths = 60;
inline constexpr int kMaxSections = 30;
inline constexpr int kMaxRegions = 48;
inline constexpr int kMaxSegments = 48;
inline constexpr int kMaxSoundsPerRegion = 5;  // plus the terminating 0
