/*
 * Assigns keyboard keys to a row of captions in two passes. The first pass claims every letter
 * marked with "&". The second gives each unmarked caption its first letter or digit not yet
 * claimed. The lookup searches only unmarked captions, since the toolkit handles the marked ones.
 */
#include "mainwindow/menu_mnemonics.h"

#include <algorithm>

namespace {

// The letter a caption marks with "&" ("&&" is a plain ampersand).
QChar markedLetter(const QString &caption)
{
    // A lone "&" at the very end has no letter after it and marks nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        // A doubled ampersand is skipped as a pair, so "&&x" marks nothing.
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

} // namespace

std::vector<MenuMnemonic> menuMnemonics(const QStringList &captions)
{
    std::vector<MenuMnemonic> result(static_cast<std::size_t>(captions.size()));
    std::vector<QChar> taken;
    // Marked letters are taken first, wherever their captions stand.
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (const QChar marked = markedLetter(captions[i]); !marked.isNull()) {
            result[static_cast<std::size_t>(i)] = {marked, true};
            taken.push_back(marked);
        }
    }
    for (qsizetype i = 0; i < captions.size(); ++i) {
        MenuMnemonic &m = result[static_cast<std::size_t>(i)];
        if (m.marked)
            continue;
        for (const QChar c : captions[i]) {
            if (!c.isLetterOrNumber())
                continue;
            const QChar key = c.toUpper();
            // Case is folded before comparing: for unmarked "File" then "Find", the second gets I.
            if (std::find(taken.begin(), taken.end(), key) == taken.end()) {
                m.key = key;
                taken.push_back(key);
                break;
            }
        }
    }
    return result;
}

int unmarkedCaptionFor(const std::vector<MenuMnemonic> &mnemonics, QChar typed)
{
    // Spaces and punctuation never pick a caption.
    if (!typed.isLetterOrNumber())
        return -1;
    const QChar key = typed.toUpper();
    for (std::size_t i = 0; i < mnemonics.size(); ++i)
        if (!mnemonics[i].marked && mnemonics[i].key == key)
            return static_cast<int>(i);
    return -1;
}
