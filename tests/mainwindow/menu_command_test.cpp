/*
 * Checks decodeMenuTag, which turns a menu item's tag into the MenuCommand that says what choosing
 * the item asks for, and topicButtonHandOver, which gives a topic button's scene. A tag is the
 * menu number times ten plus the item number, and item k is entry k+1 of the menu's tables, since
 * entry 1 is the title. singleLanguage and multiLanguage fill the 1-based menu tables through
 * addMenu and addMenuML, small builders make the expected commands, and check decodes each tag and
 * compares the result. The PrintTo overloads let gtest print both sides of a failed comparison.
 */
#include "mainwindow/menu_command.h"

#include "context/shared_state.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Shows a SceneHandOver in gtest failure messages. An empty currentTopic prints as "unchanged",
// the case where the menu leaves the current topic as it is.
static void PrintTo(const SceneHandOver &s, std::ostream *os)
{
    *os << "{topicNo \"" << s.topicNo << "\", unitDir \"" << s.unitDir << "\", topic ";
    if (s.currentTopic)
        *os << *s.currentTopic;
    else
        *os << "unchanged";
    *os << "}";
}

static void PrintTo(const MenuCommand &c, std::ostream *os)
{
    // Indexed by the enumerator's integer value, so these names must stay in the order of
    // MenuCommand::Fixed: none, open dictionary, confirm quit.
    static const char *const fixed[] = {"none", "dictionary", "quit?"};
    // Prints an optional field only when it is set, so a default command prints as just {none}.
    auto opt = [os](const char *name, const std::optional<int> &v) {
        if (v)
            *os << " " << name << " " << *v;
    };
    *os << "{" << fixed[static_cast<int>(c.fixed)];
    opt("dictLang", c.dictLang);
    opt("transLang", c.transLang);
    opt("interfaceLang", c.interfaceLang);
    if (c.recaption)
        *os << " recaption";
    if (c.scene) {
        *os << " scene ";
        PrintTo(*c.scene, os);
    }
    *os << "}";
}

namespace {

using Fixed = MenuCommand::Fixed;

struct Entry {
    const char *caption;
    const char *dir;
    int number;
};

// Menu m of a single-language configuration: its title entry, then its items.
void addMenu(Vx1Basic &config, int m, const std::vector<Entry> &entries)
{
    // Menus may be added in any order; MenuCount ends as the highest menu number given.
    config.MenuCount = std::max(config.MenuCount, m);
    config.MenuEntryCounts[m] = static_cast<int>(entries.size());
    // Entry indices start at 1 and the first entry is the menu's title, so entries[0] is the title
    // and the items follow from index 2.
    for (int e = 1; e <= static_cast<int>(entries.size()); ++e) {
        config.MenuEntryCaptions[m][e] = entries[e - 1].caption;
        config.MenuEntryDirs[m][e] = entries[e - 1].dir;
        config.MenuEntryNumbers[m][e] = entries[e - 1].number;
    }
}

// The same menu in a multi-language configuration: the captions go to the
// first interface language's column, the second column gets a translation.
void addMenuML(Vx1Basic &config, int m, const std::vector<Entry> &entries)
{
    // The captions go to column 1, so key language 1 is where titles such as "LANGUAGE" and
    // "Translation" are looked up; a later test moves it to 9 and no title is found.
    config.MenuKeyLang = 1;
    config.MenuCount = std::max(config.MenuCount, m);
    config.MenuEntryCounts[m] = static_cast<int>(entries.size());
    for (int e = 1; e <= static_cast<int>(entries.size()); ++e) {
        config.MenuEntryCaptionsML[m][e][1] = entries[e - 1].caption;
        // The second column gets captions that match no title, so a lookup in that column
        // recognises no menu.
        config.MenuEntryCaptionsML[m][e][2] = std::string("fr ") + entries[e - 1].caption;
        config.MenuEntryDirs[m][e] = entries[e - 1].dir;
        config.MenuEntryNumbers[m][e] = entries[e - 1].number;
    }
}

Vx1Basic singleLanguage()
{
    Vx1Basic c;
    // Menu 1, titled Vocarama, holds the fixed items: Dictionary, Word list and Quit, tags 11 to
    // 13.
    addMenu(c, 1, {{"Vocarama", "x", 10}, {"Dictionary", "x", 10}, {"Word list", "x", 10}, {"Quit", "x", 10}});
    // The title's directory word SYSTEM is handed over as basics by tag 21; " Colours" is numbered
    // 10, so tag 22 opens nothing.
    addMenu(c, 2, {{" More", "SYSTEM", 10}, {" Numbers", "Unit06", 1}, {" Colours", "x", 10}});
    addMenu(c, 3, {{"Extras", "EXTRAS", 10}, {"One", "UnitA", 2}, {"Two", "UnitB", 3}, {"Three", "UnitC", 4}});
    addMenu(c, 4, {{"Four", "D0", 10}, {"a", "D1", 5}, {"b", "D2", 6}, {"c", "D3", 7}, {"d", "D4", 8}, {"e", "D5", 9}});
    // Menu 5's one item is numbered 0: tag 51 gives topic number "00" and leaves the current topic
    // unset.
    addMenu(c, 5, {{"Five", "SYSTEM", 10}, {"a", "F1", 0}});
    // In a single-language configuration a menu titled LANGUAGE chooses the translation: items 1
    // to 3 give languages 1 to 3, item 4 gives nothing.
    addMenu(c, 6, {{"LANGUAGE", "x", 10}, {"Fr", "L1", 1}, {"Sp", "L2", 2}, {"De", "L3", 3}, {"Other", "L4", 4}});
    return c;
}

Vx1Basic multiLanguage()
{
    Vx1Basic c;
    // Items 1 to 6 open the dictionary with their item number as the dictionary language; item 7,
    // Q, asks to quit.
    addMenuML(c, 1,
              {{"Vocarama", "x", 10},
               {"Fr", "x", 10},
               {"Sp", "x", 10},
               {"De", "x", 10},
               {"a", "x", 10},
               {"b", "x", 10},
               {"c", "x", 10},
               {"Q", "x", 10}});
    // Titled Translation: items 1 to 3 set the translation language, and item 4, Other, does
    // nothing.
    addMenuML(c, 2, {{"Translation", "x", 10}, {"Fr", "x", 10}, {"Sp", "x", 10}, {"De", "x", 10}, {"Other", "x", 10}});
    // Titled LANGUAGE: each item sets the interface language and asks for re-captioning; item 4,
    // Other, gives no language.
    addMenuML(c, 3, {{"LANGUAGE", "x", 10}, {"En", "x", 10}, {"Fr", "x", 10}, {"De", "x", 10}, {"Other", "x", 10}});
    // Entries 7 and 8 carry numbers below 10 here, and still open nothing.
    addMenuML(c, 4,
              {{"S", "M0", 10},
               {"a", "M1", 1},
               {"b", "M2", 2},
               {"c", "M3", 3},
               {"d", "M4", 4},
               {"e", "M5", 5},
               {"f", "M6", 6},
               {"g", "M7", 7}});
    return c;
}

MenuCommand fixedOnly(Fixed fixed, std::optional<int> dictLang = std::nullopt)
{
    MenuCommand c;
    c.fixed = fixed;
    c.dictLang = dictLang;
    return c;
}

// A nullopt topic is the expectation for menus that leave the current topic unchanged.
MenuCommand scene(const char *topicNo, const char *unitDir, std::optional<int> topic)
{
    MenuCommand c;
    c.scene = SceneHandOver{topicNo, unitDir, topic};
    return c;
}

MenuCommand trans(int lang)
{
    MenuCommand c;
    c.transLang = lang;
    return c;
}

// recaption is always set here, even with no language, which is what tag 34 expects.
MenuCommand interface(std::optional<int> lang)
{
    MenuCommand c;
    c.interfaceLang = lang;
    c.recaption = true;
    return c;
}

struct Case {
    int tag;
    MenuCommand expected;
};

// EXPECT_EQ rather than an assertion, so one run reports every wrong tag, each labelled with its
// tag by SCOPED_TRACE.
void check(const Vx1Basic &config, MenuEdition edition, const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "tag " << c.tag);
        EXPECT_EQ(decodeMenuTag(c.tag, edition, config), c.expected);
    }
}

} // namespace

TEST(MenuCommand, SingleLanguageEdition)
{
    // A default MenuEdition: neither multi-language nor quitting at item 2. Tag 32 traced: menu 3,
    // item 2, is entry 3, "Two", numbered 3, so the topic number is "03" and the directory is
    // UnitA, the word of entry 2, "One".
    check(singleLanguage(), {},
          {
              {11, fixedOnly(Fixed::OpenDictionary)},
              {12, fixedOnly(Fixed::OpenDictionary)},
              {13, fixedOnly(Fixed::ConfirmQuit)},
              // A scene takes the directory word of the entry before it;
              // SYSTEM stands for basics.
              {21, scene("01", "basics", 21)},
              {22, {}}, // numbered 10: not a scene
              {31, scene("02", "EXTRAS", 22)},
              {32, scene("03", "UnitA", 23)},
              {33, scene("04", "UnitB", 24)},
              {41, scene("05", "D0", 26)},
              {45, scene("09", "D4", 30)},
              {51, scene("00", "basics", std::nullopt)}, // menus 1, 5 and 6 leave the topic
              // The translation menu: items 1 to 3 choose, and no item opens a scene.
              {61, trans(1)},
              {63, trans(3)},
              {64, {}},
          });
}

TEST(MenuCommand, KoreanSecondItemQuits)
{
    // quitsAtSecondItem moves the quit confirmation to item 2, tag 12, while tag 11 still opens
    // the dictionary.
    check(singleLanguage(), {.quitsAtSecondItem = true},
          {
              {11, fixedOnly(Fixed::OpenDictionary)},
              {12, fixedOnly(Fixed::ConfirmQuit)},
              {13, fixedOnly(Fixed::ConfirmQuit)},
          });
}

TEST(MenuCommand, MultiLanguageEdition)
{
    // Tag 45 traced: menu 4, item 5, is entry 6, "e", numbered 5, which gives "05" and directory
    // M4 from entry 5.
    check(multiLanguage(), {.multiLanguage = true},
          {
              {11, fixedOnly(Fixed::OpenDictionary, 1)},
              {13, fixedOnly(Fixed::OpenDictionary, 3)},
              {16, fixedOnly(Fixed::OpenDictionary, 6)},
              {17, fixedOnly(Fixed::ConfirmQuit)},
              {21, trans(1)},
              {23, trans(3)},
              {24, {}},
              {32, interface(2)},
              {34, interface(std::nullopt)}, // re-captioned all the same
              {41, scene("01", "M0", 26)},
              {45, scene("05", "M4", 30)},
              {46, {}}, // entry 7
              {47, {}}, // entry 8
          });
}

TEST(MenuCommand, FixedItemsAndTheRestCombine)
{
    // A quit item numbered below 10: a cancelled quit goes on to the scene.
    Vx1Basic config = singleLanguage();
    // Entry 4 is item 3, Quit; numbering it 2 makes it a scene entry as well, with directory x
    // taken from entry 3.
    config.MenuEntryNumbers[1][4] = 2;
    MenuCommand expected = scene("02", "x", std::nullopt); // the word of the entry before Quit
    expected.fixed = Fixed::ConfirmQuit;
    check(config, {}, {{13, expected}});

    // A dictionary item of a multi-language menu titled Translation.
    Vx1Basic ml = multiLanguage();
    // Retitling menu 1 in the key-language column makes tag 12 both a dictionary item with
    // language 2 and a translation choice of language 2.
    ml.MenuEntryCaptionsML[1][1][1] = "Translation";
    MenuCommand both = trans(2);
    both.fixed = Fixed::OpenDictionary;
    both.dictLang = 2;
    check(ml, {.multiLanguage = true}, {{12, both}});
}

TEST(MenuCommand, TagsOfNoItemAndBadTablesAskForNothing)
{
    const Vx1Basic config = singleLanguage();
    // Item 0, menu 0, menus beyond those configured, negative tags and tags of more than two
    // digits all decode to the empty command.
    check(config, {}, {{0, {}}, {7, {}}, {-12, {}}, {-61, {}}, {70, {}}, {99, {}}, {1000, {}}});
    // Menu 1 of the multi-language configuration has seven items and there are only four menus, so
    // -17 and 71 name no item.
    check(multiLanguage(), {.multiLanguage = true}, {{-17, {}}, {71, {}}});

    // A key language outside the caption table finds no title.
    Vx1Basic ml = multiLanguage();
    // With no title found in column 9, tag 21 is not a translation choice and tag 32 not an
    // interface language.
    ml.MenuKeyLang = 9;
    check(ml, {.multiLanguage = true}, {{21, {}}, {32, {}}});
}

TEST(TopicButtons, HandOverTheirScene)
{
    struct Case {
        int topic;
        SceneHandOver expected;
    };
    // The topic number is the button number in two digits and the button's number is also the
    // topic. Buttons 1 to 4 belong to Unit01, 5 and 7 to Unit02, 9 to 12 to Unit03, and 17 to 20
    // to Unit05.
    const Case cases[] = {
        {1, {"01", "Unit01", 1}},   {4, {"04", "Unit01", 4}},   {5, {"05", "Unit02", 5}},
        {7, {"07", "Unit02", 7}},   {9, {"09", "Unit03", 9}},   {10, {"10", "Unit03", 10}},
        {12, {"12", "Unit03", 12}}, {17, {"17", "Unit05", 17}}, {20, {"20", "Unit05", 20}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(topicButtonHandOver(c.topic), c.expected);
}
