#include "mainwindow/menu_command.h"

#include "context/shared_state.h"

#include <string_view>

namespace {

// Tags of the first menu's fixed items.
constexpr int kFirstDictionaryTagML = 11;
constexpr int kLastDictionaryTagML = 16;
constexpr int kQuitTagML = 17;
constexpr int kDictionaryTag = 11;
constexpr int kSecondDictionaryTag = 12;
constexpr int kQuitTag = 13;

// Items 1 to 3 of the translation and language menus choose; others do
// nothing.
constexpr int kChoices = 3;
// Entries numbered this or more are not scenes.
constexpr int kFirstNonSceneNumber = 10;

bool isChoice(int k)
{
    return k >= 1 && k <= kChoices;
}

void decodeFixedItem(int tag, int k, MenuEdition edition, MenuCommand &command)
{
    if (edition.multiLanguage) {
        if (tag >= kFirstDictionaryTagML && tag <= kLastDictionaryTagML) {
            command.fixed = MenuCommand::Fixed::OpenDictionary;
            command.dictLang = k;
        } else if (tag == kQuitTagML) {
            command.fixed = MenuCommand::Fixed::ConfirmQuit;
        }
    } else if (tag == kSecondDictionaryTag && edition.quitsAtSecondItem) {
        command.fixed = MenuCommand::Fixed::ConfirmQuit;
    } else if (tag == kDictionaryTag || tag == kSecondDictionaryTag) {
        command.fixed = MenuCommand::Fixed::OpenDictionary;
    } else if (tag == kQuitTag) {
        command.fixed = MenuCommand::Fixed::ConfirmQuit;
    }
}

// Menu m's title in the first interface language of a multi-language
// edition.
std::string_view titleML(const Vx1Basic &config, int m)
{
    const int lang = config.MenuKeyLang;
    if (lang < 0 || lang > kMaxCaptionSets)
        return {};
    return config.MenuEntryCaptionsML[m][1][lang].view();
}

// A scene entry: item k of menu m, entry k + 1 of the configuration, whose
// number is below 10. It takes the directory word of the entry before it.
std::optional<SceneHandOver> sceneEntry(const Vx1Basic &config, int m, int k)
{
    const int entry = k + 1;
    // Entries 7 and 8 of a multi-language menu are never scenes.
    if (entry > kMaxMenuEntries)
        return std::nullopt;
    const int number = config.MenuEntryNumbers[m][entry];
    if (number >= kFirstNonSceneNumber)
        return std::nullopt;
    SceneHandOver scene;
    const std::string_view dir = config.MenuEntryDirs[m][k].view();
    scene.unitDir = dir == "SYSTEM" ? "basics" : std::string(dir);
    scene.topicNo = "0" + std::to_string(number);
    if (m == 2)
        scene.currentTopic = 21;
    else if (m == 3)
        scene.currentTopic = 21 + k;
    else if (m == 4)
        scene.currentTopic = 25 + k;
    return scene;
}

} // namespace

MenuCommand decodeMenuTag(int tag, MenuEdition edition, const Vx1Basic &config)
{
    const int m = tag / 10;
    const int k = tag % 10;
    MenuCommand command;
    decodeFixedItem(tag, k, edition, command);
    if (m < 1 || m > kMaxMenus)
        return command;

    if (edition.multiLanguage) {
        const std::string_view title = titleML(config, m);
        if (title == "Translation") {
            if (isChoice(k))
                command.transLang = k;
        } else if (title == "LANGUAGE") {
            if (isChoice(k))
                command.interfaceLang = k;
            command.recaption = true;
        }
    }

    // The translation menu of single-language editions: nothing follows it.
    if (config.MenuEntryCaptions[m][1] == "LANGUAGE") {
        if (isChoice(k))
            command.transLang = k;
        return command;
    }

    command.scene = sceneEntry(config, m, k);
    return command;
}
