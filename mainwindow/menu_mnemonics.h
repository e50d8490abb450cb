#pragma once

#include <QChar>
#include <QStringList>

#include <vector>

// The key that picks each of a row of captions (the menu bar's menus, or
// one menu's items) from the keyboard, without changing the text shown.
//
// A caption that marks a letter with "&" keeps it: the toolkit handles that
// one itself. Every other caption gets the first letter or digit of its text
// that no caption before it (marked or not) has taken; failing that, no key.
// Keys are upper case.
struct MenuMnemonic {
    QChar key;           // null when the caption has none
    bool marked = false; // marked with "&" in the data
};
std::vector<MenuMnemonic> menuMnemonics(const QStringList &captions);

// The index of the caption that `typed` picks among those not marked in the
// data (keys are never shared); -1 when none does.
int unmarkedCaptionFor(const std::vector<MenuMnemonic> &mnemonics, QChar typed);
