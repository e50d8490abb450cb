#pragma once

#include "core/edge_rect.h"
#include "context/edition.h"
#include "core/glyph_canvas.h"

#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <string_view>

class GlyphCanvas;
class PictureBox;
class QFrame;
class EditBox;
class QPushButton;

// The scene window's controls that show a word, as the window made them.
struct WordDisplayControls {
    QFrame *Panel1;
    PictureBox *PanImage;
    EditBox *EnglishOutput;
    EditBox *ForeignOutput;
    EditBox *MiddleOutput;
    // The buttons, kept in front of a drawing surface raised over the boxes.
    std::array<QPushButton *, 5> buttons;
    // The three boxes as the box renderers fill them, and PanImage as the
    // picture renderers draw on it.
    WordBoxes boxes;
    GlyphCanvas &panCanvas;
};

// One word of the open scene, as its tables hold it.
struct SceneWord {
    std::string_view english;
    std::string_view foreign;
    std::string_view script; // the pinyin or glyph-code line
};

// A word as a screen reader reads it and as it is copied, box by box.
struct ReadableWord {
    QString english;
    QString middle;
    QString foreign;
};

// The topic the scene shows, which chooses the character fonts.
struct SceneTopic {
    std::string_view unitDir;
    std::string_view topicNo;
};

// One way of showing the scene's words below the picture. The window makes
// the one its script needs at each showing.
class WordDisplay {
public:
    // Where the boxes stand in the window's design.
    static constexpr QRect kEnglishBox{1, 2, 524, 60};
    static constexpr QRect kForeignBox{1, 62, 524, 60};
    static constexpr QRect kMiddleBox{1, 35, 536, 33};

    explicit WordDisplay(const WordDisplayControls &controls) : c_(controls) {}
    virtual ~WordDisplay() = default;

    // Sets the controls out from the window's design for this display, the
    // boxes empty.
    void arrange();
    // Shows the word, and gives each box the word as readable text (the
    // boxes draw bytes in the script's fonts).
    void show(const SceneWord &word);
    // The word as readable text.
    virtual ReadableWord readable(const SceneWord &word) const = 0;
    // Works out the fonts, sizes and glyph choices that showing a word asks
    // for, so that the first word shown need not.
    virtual void prepareFonts() const = 0;
    // The area the picture-drawn words are cleared to; empty for the boxes.
    virtual EdgeRect panelRect() const { return {}; }

protected:
    // What this display changes in the design's arrangement.
    virtual void arrangeControls() {}
    virtual void draw(const SceneWord &word) = 0;
    // English, a Latin translation or a romanised line as readable text.
    static QString plainText(std::string_view bytes);
    // What the installation's script fonts' glyph names say their glyphs are.
    static const GlyphNames &glyphNames();

    WordDisplayControls c_;
};

// The display for `script`, in the window's `controls`, for `topic`.
std::unique_ptr<WordDisplay> makeWordDisplay(Script script, const WordDisplayControls &controls, SceneTopic topic);
