#include "mainwindow/vx1_cover.h"

#include "context/app_context.h"
#include "core/text_input.h"
#include "mainwindow/font_registrations.h"
#include "mainwindow/menu_command.h"
#include "mainwindow/menu_mnemonics.h"
#include "scene/scene_hand_over.h"
#include "widgets/picture_button.h"
#include "core/symbol_table.h"
#include "mainwindow/trans_reader.h"
#include "core/picture_reader.h"
#include "platform/font_registrar.h"
#include "platform/font_sizes.h"
#include "core/input_error.h"
#include "platform/message_service.h"
#include "platform/screen_info.h"
#include "core/text_codec.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <map>

namespace {

// Written in two pieces so that no compiler reads "??!" as a trigraph.
const QString kQuitText = QStringLiteral("   You want to QUIT?" "?!!");
const QString kQuitTitle = QStringLiteral("Vocarama");

// A topic symbol is drawn 32 x 32 on a button 40 pixels high: eight times
// that either way is beyond any symbol, and a file of a megabyte beyond
// any symbol's file.
const PictureLimit kTopicSymbolLimit{256, 1024 * 1024, "a topic symbol", {}};

QString caption(std::string_view bytes)
{
    return fromWindows1252(bytes);
}

} // namespace

TVx1Cover::TVx1Cover(AppContext &context, const ConfigReading &config, QWidget *parent)
    : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("Vx1Cover"));
    setWindowTitle(QStringLiteral("Vocarama"));
    setFont(fontByCharHeight(QStringLiteral("System"), 13));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setFixedSize(kClientWidth, kClientHeight);
    QPalette aqua = client_->palette();
    aqua.setColor(QPalette::Window, QColor(0, 255, 255));
    client_->setPalette(aqua);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    QMenuBar *bar = menuBar();
    bar->setNativeMenuBar(false);
    for (int m = 1; m <= kMaxMenus; ++m) {
        menus_[m] = bar->addMenu(m == 1 ? QStringLiteral("Vocarama") : QString());
        menus_[m]->setObjectName(QStringLiteral("Menu%1").arg(m));
        // Only the first menu has a caption of its own; the others appear
        // when the configuration gives them one.
        menus_[m]->menuAction()->setVisible(m == 1);
        menus_[m]->installEventFilter(this);
    }

    // F10 opens the first menu, as in any window with a menu bar.
    auto *openMenus = new QAction(this);
    openMenus->setObjectName(QStringLiteral("OpenMenus"));
    openMenus->setShortcut(QKeySequence(Qt::Key_F10));
    connect(openMenus, &QAction::triggered, this, &TVx1Cover::openFirstMenu);
    addAction(openMenus);

    FormCreate(config);

    setFixedSize(sizeHint());
    centreOnScreen(*this);
}

void TVx1Cover::FormCreate(const ConfigReading &config)
{
    Vx1Top &top = context_.top;

    // The program carries no hand cursor of its own: the buttons keep the
    // default arrow.
    QApplication::restoreOverrideCursor();
    top.ColourDepth = context_.services.screen ? context_.services.screen->colourDepth() : 24;

    // An error in the configuration ends the creation here: no menus of the
    // file, no topic buttons.
    if (config.error) {
        context_.messages().showError(*config.error);
        return;
    }

    try {
        if (const int trans = context_.edition.startingTransLang())
            top.TransLang = trans;
        if (context_.edition.readsTranslationTable())
            ReadTrans(TextInput(context_.resolve(kTransFileName), kTransFileName), top.Grid, top.SectionStart);
        BuildMenus();
        InstallFonts();
        CreateTopicButtons();
        LoadSymbolPictures();
    } catch (const std::exception &error) {
        // What was built until the error stays; the program goes on with it.
        context_.messages().showError(QString::fromLocal8Bit(error.what()));
    }
}

void TVx1Cover::BuildMenus()
{
    const Vx1Basic &basic = context_.basic;
    const bool multi = context_.edition.multiLanguage();
    for (int m = 1; m <= basic.MenuCount; ++m) {
        QMenu *menu = menus_[m];
        menu->menuAction()->setVisible(true);
        auto entryCaption = [&](int e) {
            return caption(multi ? basic.MenuEntryCaptionsML[m][e][basic.MenuKeyLang].view()
                                 : basic.MenuEntryCaptions[m][e].view());
        };
        menu->setTitle(entryCaption(1));
        for (int e = 2; e <= basic.MenuEntryCounts[m]; ++e) {
            QAction *item = new QAction(entryCaption(e), this);
            const int tag = 10 * m + (e - 1);
            item->setData(tag);
            item->setObjectName(QStringLiteral("MenuItem%1").arg(tag));
            connect(item, &QAction::triggered, this, [this, item] { MenuClick(item); });
            markChoice(item, tag);
            menu->addAction(item);
            menuItems_[m].push_back(item);
        }
    }
}

void TVx1Cover::RegisterFont(int buffer, const std::string &path, const QString &name)
{
    context_.registerFont(buffer, path, name);
}

std::string TVx1Cover::FontFile(int i) const
{
    return "fonts/" + context_.basic.FontFiles[i].str();
}

void TVx1Cover::RegisterChineseFonts(const QString &extrasPrefix, const QString &topicPrefix)
{
    for (const FontRegistration &font : ChineseFontRegistrations(context_.basic, extrasPrefix, topicPrefix))
        RegisterFont(font.buffer, font.path, font.listName);
}

void TVx1Cover::InstallFonts()
{
    Vx1Basic &basic = context_.basic;
    auto file = [this](int i) { return FontFile(i); };
    switch (context_.edition.fontSet()) {
    case FontSet::None:
        break;
    case FontSet::Russian:
        RegisterFont(1, file(1), QStringLiteral("riraduri"));
        break;
    case FontSet::Korean:
        for (int i = 1; i <= basic.FontCount; ++i)
            RegisterFont(i, file(i) + ".fot", QStringLiteral("hangul%1").arg(i));
        break;
    case FontSet::Japanese:
        for (int i = 1; i <= basic.FontCount; ++i)
            RegisterFont(i, file(i), QStringLiteral("fonts/jpn%1").arg(i));
        break;
    case FontSet::Chinese:
        RegisterChineseFonts(kChineseExtrasPrefix, kChineseTopicPrefix);
        break;
    case FontSet::JapaneseThreeFiles:
        basic.FontCount = 3;
        RegisterFont(1, "jpnno1.fot", QStringLiteral("jpn1"));
        RegisterFont(2, "katak1.fot", QStringLiteral("katak"));
        RegisterFont(3, "hira1.fot", QStringLiteral("hira"));
        break;
    case FontSet::ChineseAndJapanese:
        RegisterChineseFonts(QStringLiteral("fonts/CHB0"), QStringLiteral("fonts/CH0"));
        for (int i = 26; i <= 47; ++i)
            RegisterFont(i, file(i), QStringLiteral("fonts/jpn%1").arg(i - 25));
        RegisterFont(48, "katak1.fot", QStringLiteral("katak"));
        RegisterFont(49, "hira1.fot", QStringLiteral("hira"));
        break;
    }
    // The words of a font that could not be registered show in another one;
    // the learner is told which font and why.
    QStringList problems;
    for (const std::string &problem : context_.takeFontProblems())
        problems << QString::fromLocal8Bit(problem.c_str());
    if (!problems.isEmpty())
        context_.messages().showError(problems.join(QLatin1Char('\n')));
}

void TVx1Cover::CreateTopicButtons()
{
    const Vx1Basic &basic = context_.basic;
    const int depth = context_.top.ColourDepth;
    for (int i = 1; i <= kTopicButtons; ++i) {
        auto *button = new PictureButton(PictureSide::Left, {}, client_);
        button->setObjectName(QStringLiteral("SButton%1").arg(i));
        button->setGeometry(i <= 10 ? 54 : 334, 6 + 42 * ((i - 1) % 10), 232, 40);
        const int set = context_.edition.multiLanguage() ? basic.InterfaceLang : 0;
        button->setText(i <= basic.TopicCaptionCount ? caption(basic.TopicCaptions[set][i].view()) : QString());
        button->setTag(i);
        connect(button, &QAbstractButton::clicked, this, [this, button] { SButtonClick(button); });
        connect(button, &PictureButton::arrowPressed, this, [this, i](int key) { moveTopicFocus(i, key); });
        if (i > 1)
            QWidget::setTabOrder(buttons_[i - 1], button);
        button->setFont(fontByCellHeight(QStringLiteral("Times New Roman"), 18, true));
        button->setSpacing(16);
        button->setMargin(depth > 8 ? 16 : -1);
        button->show();
        buttons_[i] = button;
    }
}

void TVx1Cover::LoadSymbolPictures()
{
    if (context_.top.ColourDepth <= 8)
        return;
    const Vx1Basic &basic = context_.basic;
    // Each file is read once, however many topics show it; one that cannot
    // be shown is named once, with why, and costs only its own topics their
    // picture.
    std::map<std::string, QPixmap> read;
    QStringList problems;
    for (int i = 1; i <= kTopicButtons; ++i) {
        const std::string key = basic.TopicCaptions[0][i].str().substr(0, 6);
        const char *file = SymbolFileForKey(key);
        if (!file)
            continue;
        const std::string name = std::string("vxsymbol\\") + file;
        auto [at, first] = read.try_emplace(name);
        if (first) {
            try {
                at->second = QPixmap::fromImage(ReadPicture(context_.resolve(name), name, kTopicSymbolLimit));
            } catch (const std::exception &error) {
                problems << QString::fromLocal8Bit(error.what());
            }
        }
        if (!at->second.isNull())
            buttons_[i]->setGlyph(at->second);
    }
    if (!problems.isEmpty())
        context_.messages().showError(problems.join(QLatin1Char('\n')));
}

void TVx1Cover::moveTopicFocus(int from, int key)
{
    // Two columns of ten: up and down within the order (from the foot of
    // one column to the head of the next), left and right across.
    int to = from;
    switch (key) {
    case Qt::Key_Up:
        to = from - 1;
        break;
    case Qt::Key_Down:
        to = from + 1;
        break;
    case Qt::Key_Left:
        to = from - 10;
        break;
    case Qt::Key_Right:
        to = from + 10;
        break;
    default:
        return;
    }
    if (PictureButton *button = topicButton(to); button && button->isVisibleTo(this) && button->isEnabled())
        button->setFocus(Qt::TabFocusReason);
}

void TVx1Cover::openFirstMenu()
{
    if (QMenu *first = menus_[1])
        menuBar()->setActiveAction(first->menuAction());
}

void TVx1Cover::markChoice(QAction *item, int tag)
{
    // The Translation and LANGUAGE menus show which one is chosen.
    const Edition &edition = context_.edition;
    const MenuCommand command =
        decodeMenuTag(tag, {edition.multiLanguage(), edition.quitsAtSecondItem()}, context_.basic);
    QActionGroup *&group = command.transLang ? transGroup_ : interfaceGroup_;
    if (!command.transLang && !command.interfaceLang)
        return;
    if (!group) {
        group = new QActionGroup(this);
        group->setExclusive(true);
    }
    item->setCheckable(true);
    item->setProperty("choice", command.transLang ? *command.transLang : *command.interfaceLang);
    group->addAction(item);
    showChoices();
}

void TVx1Cover::showChoices()
{
    if (transGroup_)
        for (QAction *item : transGroup_->actions())
            item->setChecked(item->property("choice").toInt() == context_.top.TransLang);
    if (interfaceGroup_)
        for (QAction *item : interfaceGroup_->actions())
            item->setChecked(item->property("choice").toInt() == context_.basic.InterfaceLang);
}

namespace {

// The character a key stands for, whatever the modifiers: what a menu's key
// is compared with.
QChar typedCharacter(const QKeyEvent &event)
{
    const int key = event.key();
    if (key > 0 && key < 0x10000 && QChar(key).isLetterOrNumber())
        return QChar(key);
    const QString text = event.text();
    return text.size() == 1 ? text[0] : QChar();
}

// The captions of the menu bar's menus, or of one menu's items, as shown.
QStringList captionsOf(const QList<QAction *> &actions, std::vector<QAction *> &shown)
{
    QStringList captions;
    for (QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        shown.push_back(action);
        captions << action->text();
    }
    return captions;
}

} // namespace

bool TVx1Cover::openMenuByKey(QChar typed)
{
    // The menus' captions come from the data and keep their text; each gets
    // a key of its own unless the data marked one with "&".
    std::vector<QAction *> shown;
    const QStringList captions = captionsOf(menuBar()->actions(), shown);
    const int index = unmarkedCaptionFor(menuMnemonics(captions), typed);
    if (index < 0 || !shown[static_cast<std::size_t>(index)]->isEnabled())
        return false;
    menuBar()->setActiveAction(shown[static_cast<std::size_t>(index)]);
    return true;
}

bool TVx1Cover::eventFilter(QObject *watched, QEvent *event)
{
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier && modifiers != Qt::ShiftModifier)
        return false;
    std::vector<QAction *> shown;
    const QStringList captions = captionsOf(menu->actions(), shown);
    const int index = unmarkedCaptionFor(menuMnemonics(captions), typedCharacter(*key));
    if (index < 0) {
        // Alt and another menu's key goes over to that menu.
        return modifiers == Qt::AltModifier && openMenuByKey(typedCharacter(*key));
    }
    QAction *item = shown[static_cast<std::size_t>(index)];
    if (!item->isEnabled())
        return true;
    // Chosen as Enter chooses it, so the menus close as they always do.
    menu->setActiveAction(item);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &enter);
    return true;
}

void TVx1Cover::keyPressEvent(QKeyEvent *event)
{
    // Alt pressed and let go alone opens the menus.
    altAlone_ = event->key() == Qt::Key_Alt && !event->isAutoRepeat();
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && openMenuByKey(typedCharacter(*event))) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TVx1Cover::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Alt && altAlone_ && !event->isAutoRepeat())
        openFirstMenu();
    altAlone_ = false;
    QMainWindow::keyReleaseEvent(event);
}

PictureButton *TVx1Cover::topicButton(int i) const
{
    return i >= 1 && i <= kTopicButtons ? buttons_[i] : nullptr;
}

QMenu *TVx1Cover::menu(int m) const
{
    return m >= 1 && m <= kMaxMenus ? menus_[m] : nullptr;
}

QAction *TVx1Cover::menuItem(int m, int k) const
{
    if (m < 1 || m > kMaxMenus || k < 1 || k > static_cast<int>(menuItems_[m].size()))
        return nullptr;
    return menuItems_[m][k - 1];
}

void TVx1Cover::SButtonClick(PictureButton *sender)
{
    handOverScene(topicButtonHandOver(sender->tag()));
}

void TVx1Cover::handOverScene(const SceneHandOver &scene)
{
    emit sceneRequested(scene);
}

bool TVx1Cover::ConfirmQuit()
{
    if (context_.messages().confirm(kQuitTitle, kQuitText)) {
        close();
        QApplication::quit();
        return true;
    }
    QApplication::setActiveWindow(this);
    bringToFront(*this);
    return false;
}

void TVx1Cover::MenuClick(QAction *sender)
{
    Vx1Basic &basic = context_.basic;
    Vx1Top &top = context_.top;
    const int tag = sender->data().toInt();
    const Edition &edition = context_.edition;
    const MenuCommand command = decodeMenuTag(tag, {edition.multiLanguage(), edition.quitsAtSecondItem()}, basic);

    switch (command.fixed) {
    case MenuCommand::Fixed::None:
        break;
    case MenuCommand::Fixed::OpenDictionary:
        emit dictionaryRequested(tag, command.dictLang.value_or(0));
        break;
    case MenuCommand::Fixed::ConfirmQuit:
        if (ConfirmQuit())
            return;
        break;
    }
    if (command.transLang)
        top.TransLang = *command.transLang;
    if (command.interfaceLang)
        basic.InterfaceLang = *command.interfaceLang;
    if (command.recaption)
        ResetMenuLang();
    showChoices();
    if (command.scene)
        handOverScene(*command.scene);
}

void TVx1Cover::ResetMenuLang()
{
    const Vx1Basic &basic = context_.basic;
    const int lang = basic.InterfaceLang;
    for (int i = 1; i <= kTopicButtons; ++i)
        if (buttons_[i])
            buttons_[i]->setText(caption(basic.TopicCaptions[lang][i].view()));
    for (int m = 1; m <= basic.MenuCount; ++m) {
        menus_[m]->setTitle(caption(basic.MenuEntryCaptionsML[m][1][lang].view()));
        for (int e = 2; e <= basic.MenuEntryCounts[m]; ++e)
            if (QAction *item = menuItem(m, e - 1))
                item->setText(caption(basic.MenuEntryCaptionsML[m][e][lang].view()));
    }
}

void TVx1Cover::setVisible(bool visible)
{
    // Each showing asked for by the program greets the learner before the
    // window appears, before the window system is even asked for it (its
    // own notices, a window brought back from an icon, do not count).
    if (visible && isHidden())
        emit showing();
    QMainWindow::setVisible(visible);
}

void TVx1Cover::closeEvent(QCloseEvent *event)
{
    // The screen's font list is built afresh when next needed.
    context_.screenFontNames.clear();
    QMainWindow::closeEvent(event);
    event->accept();
    QApplication::quit();
}
