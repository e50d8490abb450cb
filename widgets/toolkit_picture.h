#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStyle>

class QWidget;

// The toolkit's own pictures (arrows, the buttons' standard signs), taken
// straight from the files it carries — `file` is the stem, at the sizes that
// serve `size` pixels on ordinary and double-density screens — rather than
// through the desktop's icon theme, whose lookup costs more than the rest of
// a window. The style's picture of `kind` only when the files are missing.
QIcon toolkitIcon(const QWidget *widget, QStyle::StandardPixmap kind, const char *file, int size);
// The same as one picture for `widget`'s screen.
QPixmap toolkitPixmap(const QWidget *widget, QStyle::StandardPixmap kind, const char *file, int size);
