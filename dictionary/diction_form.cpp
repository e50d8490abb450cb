#include "dictionary/diction_form.h"

#include "context/app_context.h"
#include "context/config_reader.h"
#include "core/input_error.h"
#include "core/text_codec.h"
#include "core/text_input.h"
#include "dictionary/word_list_model.h"
#include "mainwindow/font_registrations.h"
#include "scene/scene_hand_over.h"
#include "platform/font_sizes.h"
#include "platform/glyph_text.h"
#include "platform/line_edit_box.h"
#include "platform/message_service.h"
#include "platform/painter_canvas.h"
#include "platform/screen_info.h"
#include "widgets/picture_box.h"
#include "scripts/japanese_renderer.h"
#include "scripts/korean_renderer.h"
#include "platform/glyph_names.h"
#include "scripts/accessible_word.h"
#include "scripts/chinese_renderer.h"
#include "widgets/bevel_panel.h"
#include "widgets/edit_box.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>

#include <functional>

namespace {

// The area of PanImage that a picture-drawn translation clears first.
constexpr EdgeRect kPanelRect{2, 2, 471, 106};

// A list control over one of the word lists: its rows are the list's
// entries, filled in one step however many there are (all of one height).
QListView *makeList(QWidget *parent, const char *name, QRect geometry, bool visible)
{
    auto *list = new QListView(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setModel(new WordListModel(list, list));
    list->setVisible(visible);
    return list;
}

EditBox *makeEdit(QWidget *parent, const char *name, QRect geometry)
{
    auto *edit = new EditBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    return edit;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // The list keeps the Return key; only Escape stands for Close.
    button->setAutoDefault(false);
    return button;
}

// Shows a word list in its control: the shown text is what the control's
// font draws for the entries' bytes, the bytes stay with each row, and a
// screen reader reads the word as characters (`readable`).
void fillList(QListView *list, const WordColumn *entries, WordListModel::Readable readable)
{
    static_cast<WordListModel *>(list->model())->show(entries, std::move(readable));
}

// The row selected in a list control, or -1.
int selectedRow(const QListView *list)
{
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

const GlyphNames &glyphNames()
{
    static const FontGlyphNames names;
    return names;
}

QFont dictionaryFont(const DictionaryFont &font)
{
    return fontByCellHeight(font.face, font.pixels);
}

} // namespace

TDictionForm::TDictionForm(AppContext &context, QWidget *parent, ControlsMade controls)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("DictionForm"));
    setFont(fontByCharHeight(QStringLiteral("System"), 13));
    setFixedSize(430, 401);
    setModal(false);
    // Closing the dictionary never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    PanelRect = kPanelRect;
    centreOnScreen(*this);
    controls_.atCreation(controls);
}

void TDictionForm::createControls()
{
    CancelBtn = makeButton(this, "CancelBtn", QStringLiteral("Close"), {336, 200, 77, 27});
    CancelBtn->setFont(fontByCharHeight(QStringLiteral("MS Sans Serif"), 11, true));
    connect(CancelBtn, &QPushButton::clicked, this, &TDictionForm::CancelBtnClick);
    HelpBtn = makeButton(this, "HelpBtn", QStringLiteral("&Help"), {336, 236, 77, 27});

    SrcList = makeList(this, "SrcList", {16, 8, 233, 257}, true);
    connect(SrcList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TDictionForm::SrcListClick);
    SrcList->installEventFilter(this);
    HighList = makeList(this, "HighList", {260, 12, 125, 133}, false);
    Edit1 = makeEdit(this, "Edit1", {16, 296, 305, 24});
    Edit1->setAccessibleName(QStringLiteral("Translation"));
    FontNumList = makeList(this, "FontNumList", {264, 144, 65, 57}, false);
    KanjiList = makeList(this, "KanjiList", {264, 208, 65, 57}, false);
    Edit2 = makeEdit(this, "Edit2", {16, 344, 305, 24});
    Edit2->setAccessibleName(QStringLiteral("Characters"));
    Edit2->setEnabled(false);
    Edit2->hide();

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(16, 280, 409, 113);
    Panel1->setBevelOuter(BevelKind::Lowered);
    Panel1->setBevelInner(BevelKind::Raised);
    Panel1->setBorderWidth(1);
    Panel1->setSingleBorder(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Panel1->hide();
    PanImage = new PictureBox(Panel1);
    PanImage->setObjectName(QStringLiteral("PanImage"));
    PanImage->setPalette(white);
    PanImage->setGeometry(Panel1->inside());
    // Drawn on while its panel is hidden too, so it has its surface from the start.
    PanImage->canvas() = QImage(PanImage->size(), QImage::Format_RGB32);
    PanImage->canvas().fill(Qt::white);
    panCanvas_ = std::make_unique<PainterCanvas>(PanImage->canvas());

    edit1Box_ = std::make_unique<LineEditBox>(Edit1);
    edit2Box_ = std::make_unique<LineEditBox>(Edit2);
}

TDictionForm::~TDictionForm() = default;

void TDictionForm::showError(const std::exception &error)
{
    context_.messages().showError(QString::fromLocal8Bit(error.what()));
}

// ---------------------------------------------------------------- showing

void TDictionForm::showList(int menuTag, int dictLang)
{
    menuTag_ = menuTag;
    dictLang_ = dictLang;
    bringToFront(*this);
}

void TDictionForm::setVisible(bool visible)
{
    // Set up and filled each time the window goes from hidden to shown; a
    // command while it is open only brings it to the front.
    const bool showing = visible && isHidden();
    if (showing)
        makeControls();
    QDialog::setVisible(visible);
    if (showing)
        FormShow();
}

void TDictionForm::FormShow()
{
    setup_ = setUpDictionary(context_.edition, context_.basic, menuTag_, dictLang_);
    arrange();
    readWordFile();
    SrcList->setFocus();
}

void TDictionForm::arrange()
{
    Panel1->hide();
    Edit1->setFont(dictionaryFont(setup_.edit1Font));
    SrcList->setFont(dictionaryFont(setup_.srcListFont));
    Panel1->setVisible(setup_.panelVisible);
    Edit1->setVisible(setup_.edit1Visible);
    Edit2->setVisible(setup_.edit2Visible);
    if (setup_.emptyEdits) {
        Edit1->clear();
        Edit2->clear();
    }
    setWindowTitle(fromWindows1252(setup_.caption));
}

void TDictionForm::readWordFile()
{
    // A showing lists the file once, however the window was last hidden.
    lists_.clear();
    SelectedEntry = -1;
    try {
        if (setup_.wordFile.empty())
            throw InputError(kConfigFileName, 0,
                             "no word file is named for word list " + std::to_string(setup_.listNumber));
        TextInput input(context_.resolve(setup_.wordFile), setup_.wordFile);
        ReadWordList(input, setup_.direction, setup_.scriptLines, lists_);
    } catch (const std::exception &error) {
        // The lists keep what was read before the error.
        fillListControls();
        showError(error);
        return;
    }
    fillListControls();
}

void TDictionForm::fillListControls()
{
    // A window closed before it was ever shown has no lists to empty.
    if (!controls_.made())
        return;
    const bool englishFirst = setup_.direction == DictionaryDirection::EnglishFirst;
    const WordListModel::Readable english = [](std::string_view bytes) {
        return accessibleWord(Script::Plain, bytes).trimmed();
    };
    const WordListModel::Readable foreign = [this](std::string_view bytes) { return readableForeign(bytes); };
    fillList(SrcList, &lists_.SrcList, englishFirst ? english : foreign);
    fillList(HighList, &lists_.HighList, englishFirst ? foreign : english);
    fillList(FontNumList, &lists_.FontNumList, english);
    fillList(KanjiList, &lists_.KanjiList, english);
}

// ---------------------------------------------------------------- selection

void TDictionForm::SrcListClick()
{
    // No entry selected: nothing to show.
    const int entry = selectedRow(SrcList);
    if (entry < 0 || entry >= lists_.count())
        return;
    SelectedEntry = entry;
    edit1Box_->setText(" " + lists_.HighList[static_cast<std::size_t>(entry)]);
    const bool englishFirst = setup_.direction == DictionaryDirection::EnglishFirst;
    const std::string_view translation = lists_.HighList.view(static_cast<std::size_t>(entry));
    Edit1->setWord(englishFirst ? readableForeign(translation) : accessibleWord(Script::Plain, translation).trimmed());
    switch (context_.edition.dictionaryEntryScript()) {
    case Script::Chinese:
        showChineseCharacters(entry);
        break;
    case Script::Japanese:
        showJapaneseEntry(entry);
        break;
    case Script::Korean:
        showKoreanEntry(entry);
        break;
    case Script::Plain:
    case Script::Russian:
        break;
    }
}

void TDictionForm::showChineseCharacters(int entry)
{
    try {
        const int n = entryFontNumber(lists_, entry, setup_.wordFile);
        edit2Box_->setFont(dictionaryChineseFont(n), {FontSize::Points, 24});
        edit2Box_->setText(entryOf(lists_.KanjiList, entry));
        // The characters as their font names them, else their pinyin.
        Edit2->setWord(ChineseCharacters(dictionaryChineseFont(n), entryOf(lists_.KanjiList, entry), glyphNames())
                           .value_or(readableForeign(foreignOf(entry))));
    } catch (const InputError &error) {
        // The box must not go on showing the characters of another entry.
        Edit2->clear();
        showError(error);
    }
}

void TDictionForm::showKoreanEntry(int entry)
{
    PanelRect = DrawKorean(kKoreanDictionary, {}, entryOf(lists_.HighList, entry), *panCanvas_);
    PanImage->update();
}

void TDictionForm::setLastScene(const SceneHandOver &scene)
{
    TopicNo = scene.topicNo;
    UnitDir = scene.unitDir;
}

void TDictionForm::showJapaneseEntry(int entry)
{
    // The entry's font number chooses its character font; the romanised word
    // also goes to the character box.
    const QString characterFont =
        JapaneseCharacterFont(entryOf(lists_.FontNumList, entry), UnitDir.view(), TopicNo.view());
    PanelRect = DrawJapanese(kJapaneseDictionary,
                             {{}, entryOf(lists_.HighList, entry), entryOf(lists_.KanjiList, entry), characterFont},
                             *panCanvas_, edit2Box_.get());
    PanImage->update();
    // The box shows the romanised word; it tells the kana and characters
    // drawn on the panel, where their fonts name them.
    Edit2->setWord(JapaneseCharacters(entryOf(lists_.KanjiList, entry), characterFont, glyphNames())
                       .value_or(accessibleWord(Script::Plain, entryOf(lists_.HighList, entry)).trimmed())
                       .trimmed());
}

QString TDictionForm::readableForeign(std::string_view bytes) const
{
    const Script script = context_.edition.dictionaryForeignScript();
    switch (script) {
    case Script::Chinese:
        return PinyinText(bytes, glyphNames());
    case Script::Korean:
    case Script::Russian:
        return accessibleWord(script, bytes).trimmed();
    case Script::Japanese:
    case Script::Plain:
        break;
    }
    return accessibleWord(Script::Plain, bytes).trimmed();
}

std::string TDictionForm::foreignOf(int entry) const
{
    const bool englishFirst = setup_.direction == DictionaryDirection::EnglishFirst;
    return entryOf(englishFirst ? lists_.HighList : lists_.SrcList, entry);
}

bool TDictionForm::eventFilter(QObject *watched, QEvent *event)
{
    // As in a list box, the first arrow key with nothing selected selects the
    // first entry (the view would move past it).
    if (watched == SrcList && event->type() == QEvent::KeyPress && selectedRow(SrcList) < 0 &&
        SrcList->model()->rowCount() > 0) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            SrcList->setCurrentIndex(SrcList->model()->index(0, 0));
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- closing

void TDictionForm::CancelBtnClick()
{
    close();
}

void TDictionForm::reject()
{
    // Escape stands for the Close button.
    close();
}

void TDictionForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TDictionForm::FormClose()
{
    lists_.clear();
    SelectedEntry = -1;
    fillListControls();
    // The screen's font list is built afresh when next needed.
    context_.screenFontNames.clear();
    // The Chinese entries' character fonts go back on the emptied list.
    if (context_.edition.dictionaryEntryScript() == Script::Chinese) {
        for (const FontRegistration &font :
             ChineseFontRegistrations(context_.basic, kChineseExtrasPrefix, kChineseTopicPrefix))
            context_.registerFont(font.buffer, font.path, font.listName);
    }
}
