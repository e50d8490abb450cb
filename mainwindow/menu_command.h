#pragma once

#include "scene/scene_hand_over.h"

#include <optional>

struct Vx1Basic;

// What a click on a menu item asks for. An item's meaning follows from its
// tag (10 x menu + item) and from the configuration's menu tables: the menu's
// title, and the directory word and number of the item's entry.
//
// One click can ask for several things; the main window carries them out in
// the order of the fields. A confirmed quit ends the command there; a
// cancelled one goes on with the rest.
struct MenuCommand {
    enum class Fixed {
        None,
        OpenDictionary, // show the word list the tag names
        ConfirmQuit,    // ask whether to quit
    };
    Fixed fixed = Fixed::None;
    // The word list's language, set with OpenDictionary in multi-language
    // editions; the other editions choose their list by the direction alone.
    std::optional<int> dictLang;
    // The translation the scenes show.
    std::optional<int> transLang;
    // The interface language.
    std::optional<int> interfaceLang;
    // The menus and topic buttons take the interface language's captions.
    bool recaption = false;
    // The scene to hand over and show.
    std::optional<SceneHandOver> scene;

    friend bool operator==(const MenuCommand &, const MenuCommand &) = default;
};

// The answers of the edition that give the fixed items their meaning.
struct MenuEdition {
    bool multiLanguage = false;
    // The second item of the first menu quits instead of opening a list.
    bool quitsAtSecondItem = false;
};

// Decodes the tag of a clicked menu item. Reads the configuration's menu
// titles (MenuEntryCaptions, MenuEntryCaptionsML in the language MenuKeyLang
// names), MenuEntryDirs and MenuEntryNumbers; any tag is safe.
MenuCommand decodeMenuTag(int tag, MenuEdition edition, const Vx1Basic &config);
