#pragma once

#include "context/edition.h"

#include <QString>

#include <string_view>

// A stored word as readable text, for screen readers and copying: the script
// fonts draw bytes that mean nothing as characters, so the bytes are decoded
// as the words were written. Cyrillic from the Windows Cyrillic code page,
// Korean from Johab syllables (marks left out), everything else — English,
// the Latin translations, the romanised Japanese and Chinese lines — from the
// Western Windows code page.
QString accessibleWord(Script script, std::string_view bytes);

// The Korean word's syllables: two-byte Johab codes, with the second bytes
// 129 and 130 stored as 1 and 2; blanks stay blanks, the marks drawn over a
// syllable are left out.
QString hangulFromJohab(std::string_view bytes);
