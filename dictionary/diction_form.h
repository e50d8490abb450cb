#pragma once

#include "core/bounded_text.h"
#include "widgets/controls_made.h"
#include "core/edge_rect.h"
#include "dictionary/dictionary_setup.h"
#include "dictionary/word_list_reader.h"

#include <QDialog>

#include <memory>

class AppContext;
struct SceneHandOver;
class LineEditBox;
class PainterCanvas;
class PictureBox;
class BevelPanel;
class EditBox;
class QLineEdit;
class QListView;
class QPushButton;

// The dictionary window: lists the words of a word list and shows the
// selected word's translation. Each showing arranges the window for the
// language and the direction the last dictionary command asked for and reads
// the word file anew; closing it empties the lists. A dictionary command while
// the window is open only brings it to the front.
class TDictionForm : public QDialog {
    Q_OBJECT
public:
    explicit TDictionForm(AppContext &context, QWidget *parent = nullptr,
                          ControlsMade controls = ControlsMade::AtCreation);
    ~TDictionForm() override;

    // Makes the window's controls unless made already.
    void makeControls() { controls_.make(); }
    // Shows the word list that the dictionary command with tag `menuTag` asks
    // for (its direction; in multi-language editions list `dictLang`). An open
    // window only comes to the front and keeps its list.
    void showList(int menuTag, int dictLang);

    // The lists as read from the word file.
    const WordLists &lists() const { return lists_; }
    // The entry (0-based) that the last selection showed; -1 before any.
    int selectedEntry() const { return SelectedEntry; }
    // How the current showing arranged the window.
    const DictionarySetup &setup() const { return setup_; }
    // The area the picture-drawn translations are cleared to.
    EdgeRect panelRect() const { return PanelRect; }

    // Handlers.
    void SrcListClick();
    void CancelBtnClick();

    // The scene the main window handed over last, whose topic chooses the
    // character fonts of the Japanese extras.
    void setLastScene(const SceneHandOver &scene);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void FormShow();
    void FormClose();
    void arrange();
    void readWordFile();
    void fillListControls();
    // The translation of a Korean entry in Hangul on the panel.
    void showKoreanEntry(int entry);
    // The romanised word and the glyphs of a Japanese entry on the panel.
    void showJapaneseEntry(int entry);
    void showChineseCharacters(int entry);
    void showError(const std::exception &error);
    // A foreign word of the list as characters, for screen readers.
    QString readableForeign(std::string_view bytes) const;
    // Entry `entry`'s foreign word (its pinyin line, for Chinese).
    std::string foreignOf(int entry) const;

    AppContext &context_;

    // Controls, by their names in the window's design.
    QPushButton *CancelBtn = nullptr; // "Close": closes the window
    QPushButton *HelpBtn = nullptr;   // "&Help": no action of its own
    QListView *SrcList = nullptr;     // the visible word list
    QListView *HighList = nullptr;    // hidden: the translations, parallel to SrcList
    EditBox *Edit1 = nullptr;         // the selected word's translation
    QListView *FontNumList = nullptr; // hidden: per entry, the number of its Chinese or Japanese font
    QListView *KanjiList = nullptr;   // hidden: per entry, its characters in that font's codes
    EditBox *Edit2 = nullptr;         // the selected entry's characters
    BevelPanel *Panel1 = nullptr;     // white panel holding PanImage
    PictureBox *PanImage = nullptr;   // surface on which Korean and Japanese translations are drawn

    std::unique_ptr<PainterCanvas> panCanvas_; // draws on PanImage
    std::unique_ptr<LineEditBox> edit1Box_;    // Edit1 and Edit2 as the
    std::unique_ptr<LineEditBox> edit2Box_;    // renderers fill them

    // What the last dictionary command asked for, set up at the next showing.
    int menuTag_ = 0;
    int dictLang_ = 0;
    WordLists lists_;
    DictionarySetup setup_;
    EdgeRect PanelRect;
    int SelectedEntry = -1;
    // Made at creation or when first asked for (createControls).
    ControlsOnce controls_{[this] { createControls(); }};
    // The last scene's topic number and unit directory.
    BoundedText<8> TopicNo;
    BoundedText<16> UnitDir;
};
