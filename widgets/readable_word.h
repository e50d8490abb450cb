#pragma once

#include <QString>

class QWidget;

// Boxes and pictures that show a word in a script font draw bytes that mean
// nothing as characters; a screen reader is given the word itself instead.
// A widget made readable is told to assistive technology as read-only text
// named `name` whose characters are the word last given to it (and, when it
// is a box hidden behind a picture that shows the word, it still tells it).
// Whether the keyboard reaches it is the widget's own focus policy.
//
// Call makeWordReadable() before the widget is first shown.
void makeWordReadable(QWidget *widget, const QString &name);
// The word the widget tells from now on; assistive technology hears of the
// change.
void setReadableWord(QWidget *widget, const QString &word);
QString readableWord(const QWidget *widget);
