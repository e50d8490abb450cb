#pragma once

class AppContext;

// For the English-learning editions: copies the open topic's words from the
// translation table into SceneEnglish and SceneForeign. Word r of topic t
// stands in column SectionStart[t] + r - 1; row 2 holds the English word and
// row 2 + TransLang the translation. With no translation chosen (TransLang
// outside 1..3) SceneForeign keeps what it held. A topic number outside the
// section table finds no words: the words of the scene become empty.
void WordsFromGrid(AppContext &ctx);
