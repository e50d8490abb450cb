#pragma once

#include "core/bounded_text.h"
#include "core/capacities.h"
#include "core/word_grid.h"

#include <array>
#include <string>

// Configuration and data location.
struct Vx1Basic {
    bool DiscFound = false;
    BoundedText<7> DiscDrive;
    BoundedText<16> LangKey;
    BoundedText<16> SecondLang;

    int TopicCaptionCount = 0;
    // [caption set 0..3][button 1..20]; set 0 is the single-language set.
    std::array<std::array<BoundedText<24>, kMaxTopicCaptions + 1>, kMaxCaptionSets + 1> TopicCaptions{};

    BoundedText<32> CoverPictureFile;
    BoundedText<32> CoverSoundFile;

    int DictListCount = 0;
    std::array<BoundedText<32>, 3> DictPairFirst{};
    std::array<BoundedText<32>, 3> DictPairSecond{};
    std::array<BoundedText<12>, kMaxDictLists + 1> DictFiles{};
    std::array<BoundedText<32>, kMaxDictLists + 1> DictTitles{};

    int FontCount = 0;
    std::array<BoundedText<24>, kMaxFonts + 1> FontFiles{};

    int MenuCount = 0;
    std::array<int, kMaxMenus + 1> MenuEntryCounts{};
    std::array<std::array<BoundedText<22>, kMaxMenuEntries + 1>, kMaxMenus + 1> MenuEntryCaptions{};
    // [menu][entry 1..8][interface language 1..3]
    std::array<std::array<std::array<BoundedText<32>, kMaxCaptionSets + 1>, kMaxMenuEntriesML + 1>, kMaxMenus + 1>
        MenuEntryCaptionsML{};
    // Entries 7 and 8 of a multi-language menu get a directory word and number
    // of their own here; they never open a scene.
    std::array<std::array<BoundedText<8>, kMaxMenuEntriesML + 1>, kMaxMenus + 1> MenuEntryDirs{};
    std::array<std::array<int, kMaxMenuEntriesML + 1>, kMaxMenus + 1> MenuEntryNumbers{};

    int InterfaceLangCount = 0;
    int InterfaceLang = 0;
    int MenuKeyLang = 0;
};

// State of the main window that the other windows read.
struct Vx1Top {
    int TransLang = 0;
    int ColourDepth = 0;
    std::array<int, kMaxSections + 1> SectionStart{};
    WordGrid Grid;  // the translation table
    std::array<std::string, kMaxFontPaths + 1> FontPaths{};
};
