#pragma once

#include "authoring/installation_writer.h"

#include <QString>
#include <QVector>

#include <stdexcept>

struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The script fonts, made with fontTools by the scripts in `toolsDir`
// (make_cyrillic_font.py, make_script_fonts.py) from DejaVu Sans and
// WenQuanYi Micro Hei. Throws FontError with the script's message.
void MakeCyrillicFont(const QString &toolsDir, const QString &target);
// Makes every requested font into `targetDir` (emptied first).
void MakeScriptFonts(const QVector<ScriptFontRequest> &fonts, const QString &toolsDir, const QString &targetDir);
