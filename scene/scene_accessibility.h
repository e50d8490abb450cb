#pragma once

#include <QLineEdit>
#include <QString>

// A read-only box of the word display; a class of its own so that screen
// readers are given the word rather than the bytes its font draws.
class WordBoxEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

// What a screen reader is told about the scene window's own controls: the
// markers are buttons with a press action, and the word boxes, whose fonts
// draw bytes rather than characters, give the word itself as their value.
void installSceneAccessibility();

// Makes `box` a word box named `name` whose value is the readable `word`;
// its shown text stays as the renderer set it.
void setWordBoxName(QLineEdit *box, const QString &name);
void setWordBoxWord(QLineEdit *box, const QString &word);
