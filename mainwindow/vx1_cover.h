#pragma once

#include "scene/scene_hand_over.h"

#include <QMainWindow>

#include <array>
#include <vector>

class AppContext;
struct ConfigReading;
struct SceneHandOver;
class QAction;
class QActionGroup;
class QMenu;
class PictureButton;

// The main window: up to six configurable menus and twenty topic buttons.
// It is created on the configuration that start-up has read: its creation
// shows the error that stopped that reading, if any, and otherwise reads the
// translation table, builds the menus, registers the script fonts and creates
// the buttons.
class TVx1Cover : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 622;
    static constexpr int kClientHeight = 443;
    static constexpr int kTopicButtons = 20;

    TVx1Cover(AppContext &context, const ConfigReading &config, QWidget *parent = nullptr);

    // Topic button i (1..20); null when creation stopped before it.
    PictureButton *topicButton(int i) const;
    // Top-level menu m (1..6).
    QMenu *menu(int m) const;
    // Item k (1..7) of menu m, as created from the configuration.
    QAction *menuItem(int m, int k) const;

    // Command handlers.
    void SButtonClick(PictureButton *sender);
    void MenuClick(QAction *sender);
    void ResetMenuLang();

    // The quit confirmation: true when the user chose to quit.
    bool ConfirmQuit();

    void setVisible(bool visible) override;

signals:
    // Emitted each time the program shows the window, before the window
    // appears on the screen (before the window system is asked for it).
    void showing();
    // A topic was chosen: the scene window is to show its scene.
    void sceneRequested(const SceneHandOver &scene);
    // A word list was chosen by the menu command with tag `menuTag` (which
    // also gives the direction); `dictLang` is the list a multi-language
    // edition's command chose, 0 in other editions.
    void dictionaryRequested(int menuTag, int dictLang);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // Letter keys in an open menu pick its items.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Alt and a menu's key opens that menu; true when one did.
    bool openMenuByKey(QChar typed);
    // An arrow key on topic button `from`: its neighbour takes the focus.
    void moveTopicFocus(int from, int key);
    void openFirstMenu();
    // Makes a translation or interface-language item checkable in its group.
    void markChoice(QAction *item, int tag);
    // Checks the items of the chosen translation and interface language.
    void showChoices();
    void FormCreate(const ConfigReading &config);
    void BuildMenus();
    void InstallFonts();
    void CreateTopicButtons();
    void LoadSymbolPictures();
    // Asks for the scene window with the scene.
    void handOverScene(const SceneHandOver &scene);
    // "fonts/" and the i-th font file of the configuration.
    std::string FontFile(int i) const;
    void RegisterFont(int buffer, const std::string &path, const QString &name);
    // The pinyin font and the 24 character fonts, in buffers 1 to 25.
    void RegisterChineseFonts(const QString &extrasPrefix, const QString &topicPrefix);

    AppContext &context_;
    QWidget *client_ = nullptr;
    std::array<QMenu *, 7> menus_{};
    std::array<std::vector<QAction *>, 7> menuItems_{};
    std::array<PictureButton *, kTopicButtons + 1> buttons_{};
    QActionGroup *transGroup_ = nullptr;     // the Translation menu's items
    QActionGroup *interfaceGroup_ = nullptr; // the LANGUAGE menu's items
    bool altAlone_ = false;                  // Alt is down with no other key
};
