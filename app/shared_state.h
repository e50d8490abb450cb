#pragma once

#include "app/bounded_text.h"
#include "mainwindow/word_grid.h"

#include <array>
#include <string>

class QLabel;

// Rectangle given by its edges, as the renderers store their cleared area.
struct EdgeRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const EdgeRect &, const EdgeRect &) = default;
};

// Capacities of the tables below. Every table is 1-based: index 0 is unused.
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

// Configuration, data location, scene hand-over and scene word tables.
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

    BoundedText<8> TopicNo;
    BoundedText<16> UnitDir;

    // Scene word tables, filled by the coordinates reader.
    int SceneWordCount = 0;
    int SceneSoundCount = 0;
    std::array<BoundedText<48>, kMaxRegions + 1> SceneEnglish{};
    std::array<BoundedText<48>, kMaxRegions + 1> SceneForeign{};
    std::array<BoundedText<32>, kMaxRegions + 1> SceneScript{};

    // Drawing variables of the picture-style renderers; meaningless between calls.
    int GlyphX = 0;
    int GlyphY = 0;
    EdgeRect PanelRect;

    bool multiLanguage() const { return LangKey == "ENGLISH"; }
};

// State of the main window that the other windows read.
struct Vx1Top {
    int CurrentTopic = 0;
    int TransLang = 0;
    int ColourDepth = 0;
    std::array<int, kMaxSections + 1> SectionStart{};
    WordGrid Grid;  // the translation table
    std::array<std::string, kMaxFontPaths + 1> FontPaths{};
    int DictLang = 0;
    int MenuTag = 0;
};

struct RegionPoint {
    int X = 0;
    int Y = 0;
};

// Scene tables of the open scene and the playing state of the scene window.
struct Face1 {
    // Sound-segment numbers per region, ended by 0: room for five and the 0.
    std::array<std::array<int, kMaxSoundsPerRegion + 2>, kMaxRegions + 1> RegionSounds{};
    std::array<RegionPoint, kMaxRegions + 1> RegionPos{};
    std::array<int, kMaxSegments + 1> SegmentEnds{};
    std::array<QLabel *, kMaxRegions + 1> RegionLabels{};

    std::string CoordFileName;
    BoundedText<72> SceneSoundFile;
    std::string ScenePictureFile;

    int SoundBusy = 0;
    int SoundLength = 0;
    int FrameRegion = 0;
    int LastRegion = 0;
    int CycleRegion = 0;
    int CurrentRegion = 0;
    int ListPos = 0;
    int CurrentSound = 0;
};
