/*
 * Reads the configuration file's fields in a fixed order into Vx1Basic, checking each count
 * against its capacity before storing it. The language key, once normalised, decides through
 * Edition whether menu and topic captions come in one language or several. That is why
 * normaliseLangKey must run before the font and menu blocks are read. FindDataDisc scans the drive
 * list for a drive labelled LEXIDOM, and a found disc also turns the short language keys into the
 * disc's long directory names.
 */
#include "context/config_reader.h"

#include "context/edition.h"
#include "context/shared_state.h"
#include "core/drive_source.h"
#include "core/text_input.h"

namespace {

// Menus and captions come in several interface languages: the Edition of the
// keys read says so.
bool multiLanguageKey(const Vx1Basic &basic)
{
    return Edition::of(basic.LangKey, basic.SecondLang).multiLanguage();
}

void normaliseLangKey(Vx1Basic &basic)
{
    // Combined keys are split before the multi-language test, so "EngChi" becomes "ENG" with
    // second language "ChiJap".
    if (basic.LangKey == "EngChi") {
        basic.LangKey = "ENG";
        basic.SecondLang = "ChiJap";
    } else if (basic.LangKey == "EngRus") {
        basic.LangKey = "ENG";
        basic.SecondLang = "Russian";
    }
    // The steps chain: "EngChi" becomes "ENG" above, then "English" here when the disc was found;
    // "SPAN" and "Span" both become "Spanish".
    if (!basic.DiscFound)
        return;
    // The disc's language directories carry the long names.
    if (basic.LangKey == "SPAN")
        basic.LangKey = "Spanish";
    else if (basic.LangKey == "ENG")
        basic.LangKey = "English";
    else if (basic.LangKey == "Span")
        basic.LangKey = "Spanish";
}

void readMenuBlock(TextInput &in, Vx1Basic &basic, int m)
{
    const bool multi = multiLanguageKey(basic);
    // A multi-language menu has its own entry limit and one 32-character caption per interface
    // language; a single-language one has 22-character captions.
    const int maxEntries = multi ? kMaxMenuEntriesML : kMaxMenuEntries;
    const int entries = in.ReadCountLine(maxEntries, "entries in menu " + std::to_string(m));
    basic.MenuEntryCounts[m] = entries;
    for (int e = 1; e <= entries; ++e) {
        if (multi) {
            // InterfaceLangCount here is the value read before the font names, since the menus
            // come before the later count at the file's end.
            for (int lang = 1; lang <= basic.InterfaceLangCount; ++lang)
                basic.MenuEntryCaptionsML[m][e][lang] = in.ReadTextLine(32);
        } else {
            basic.MenuEntryCaptions[m][e] = in.ReadTextLine(22);
        }
        basic.MenuEntryDirs[m][e] = in.ReadTextLine(8);
        basic.MenuEntryNumbers[m][e] = in.ReadIntLine();
    }
}

} // namespace

void FindDataDisc(DriveSource *drives, Vx1Basic &basic)
{
    // ReadConfig sets DiscFound before calling this; clearing it here means no drive source, or no
    // matching drive, leaves it false.
    basic.DiscFound = false;
    if (!drives)
        return;
    for (const std::string &text : drives->driveList()) {
        // An empty entry ends the scan, and later drives are not looked at.
        if (text.empty())
            break;
        // Drives without a label: removable drives ("D:") and empty labels ("C: []").
        if (text.size() == 2 || text.size() == 5 || text.find("no volume label") != std::string::npos)
            continue;
        // DiscDrive is set for each labelled drive tried, so after a failed scan it holds the last
        // one's letter while DiscFound is false.
        basic.DiscDrive = text.substr(0, 1);
        const std::optional<std::string> label = drives->volumeLabel(text[0]);
        if (label && *label == "LEXIDOM") {
            basic.DiscFound = true;
            return;
        }
    }
}

void ReadConfig(const TextInput &file, DriveSource *drives, Vx1Basic &basic)
{
    // The input is copied, so the caller's TextInput keeps its position.
    TextInput in = file;

    // A nonzero first number asks for the data disc.
    if (in.ReadInt() != 0) {
        basic.DiscFound = true;
        FindDataDisc(drives, basic);
    }

    // Counts are checked before they are stored, as every table's are.
    const int topicCaptions = in.ReadInt();
    in.CheckCount(topicCaptions, kMaxTopicCaptions, "topic captions");
    basic.TopicCaptionCount = topicCaptions;
    // A 12-character text after the caption count on the same line is read and dropped; NextLine
    // then moves to the captions.
    in.ReadText(12);
    in.NextLine();
    for (int i = 1; i <= basic.TopicCaptionCount; ++i)
        basic.TopicCaptions[0][i] = in.ReadTextLine(24);

    basic.CoverPictureFile = in.ReadTextLine(32);
    basic.CoverSoundFile = in.ReadTextLine(32);

    basic.DictListCount = in.ReadCountLine(kMaxDictLists, "dictionary lists");
    // Exactly two lists give four names in pair order; any other positive count gives all file
    // names first, then all titles.
    if (basic.DictListCount == 2) {
        basic.DictPairFirst[1] = in.ReadTextLine(32);
        basic.DictPairFirst[2] = in.ReadTextLine(32);
        basic.DictPairSecond[1] = in.ReadTextLine(32);
        basic.DictPairSecond[2] = in.ReadTextLine(32);
    } else if (basic.DictListCount > 0) {
        for (int k = 1; k <= basic.DictListCount; ++k)
            basic.DictFiles[k] = in.ReadTextLine(12);
        for (int k = 1; k <= basic.DictListCount; ++k)
            basic.DictTitles[k] = in.ReadTextLine(32);
    }

    basic.LangKey = in.ReadTextLine(16);
    in.ReadTextLine(16); // two lines that are not used
    in.ReadTextLine(16);
    normaliseLangKey(basic);
    // Decided after normalisation, so "EngChi" counts through its split keys.
    const bool multi = multiLanguageKey(basic);

    basic.FontCount = in.ReadCountLine(kMaxFonts, "font files");
    if (multi) {
        // The interface-language count stands alone before the font names:
        // the first font name is the rest of its line.
        const int interfaceLangs = in.ReadInt();
        in.CheckCount(interfaceLangs, kMaxCaptionSets, "interface languages");
        basic.InterfaceLangCount = interfaceLangs;
    }
    for (int i = 1; i <= basic.FontCount; ++i)
        basic.FontFiles[i] = in.ReadTextLine(24);

    basic.MenuCount = in.ReadCountLine(kMaxMenus, "menus");
    for (int m = 1; m <= basic.MenuCount; ++m)
        readMenuBlock(in, basic, m);

    if (multi) {
        basic.MenuKeyLang = 1;
        // Read again and replacing the earlier value: that many caption sets follow, each of
        // TopicCaptionCount lines, beside the single set in TopicCaptions[0].
        basic.InterfaceLangCount = in.ReadCountLine(kMaxCaptionSets, "interface languages");
        for (int lang = 1; lang <= basic.InterfaceLangCount; ++lang)
            for (int i = 1; i <= basic.TopicCaptionCount; ++i)
                basic.TopicCaptions[lang][i] = in.ReadTextLine(24);
        basic.InterfaceLang = 1;
    }
}
