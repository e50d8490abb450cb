// The program on a Wayland compositor that offers xdg-activation (sway,
// headless, with QT_QPA_PLATFORM=wayland): the dictionary, open behind the
// main window and chosen again from the main window's menu, gets the keyboard,
// whether sway gives an activated window the focus or, as it comes, only
// marks it urgent (then the program maps the window anew).

#include "context/config_reader.h"
#include "context/shared_state.h"
#include "core/text_input.h"
#include "demo_installations.h"
#include "e2e_support.h"
#include "sway_session.h"
#include "x_session.h"

#include <gtest/gtest.h>

namespace {

struct ActivationCase {
    const char *name;
    // What sway does with a window whose activation a program asks for.
    const char *setting;
    // The very window gets the focus: sway honoured the request itself.
    bool sameWindow;
    // The window is stacked over the main window (sway 1.7 focuses an
    // activated floating window without raising it, so this is asked only
    // where the window came through the program's own mapping anew).
    bool onTop;
};

const ActivationCase kActivationCases[] = {
    // sway as it comes marks the window urgent and leaves the focus where it
    // is; the program then maps the window anew, which sway focuses and
    // puts on top as a new window.
    {"SwayAsItComes", nullptr, false, true},
    // sway gives an activated window the focus: the toolkit's request
    // (xdg-activation, with a token of the key that chose the menu item) is
    // all it takes, and the window is not mapped anew.
    {"FocusOnActivation", "focus_on_window_activation focus", true, false},
};

// Whether the window titled `title` has the keyboard within `timeoutMs`.
bool focusedWithin(const SwaySession &sway, qint64 pid, const QString &title, int timeoutMs)
{
    return poll(
        [&] {
            const auto w = sway.window(pid, title);
            return w && w->focused;
        },
        timeoutMs);
}

// The case's name in gtest's messages.
void PrintTo(const ActivationCase &c, std::ostream *out)
{
    *out << c.name;
}

} // namespace

class SwayE2E : public ::testing::TestWithParam<ActivationCase> {
protected:
    // Presses keys, each after the one before has had time to open what it opens.
    void press(SwaySession &sway, std::initializer_list<const char *> keys)
    {
        for (const char *key : keys) {
            sway.key(QString::fromLatin1(key));
            QThread::msleep(400);
        }
    }

    // Waits until the window titled `title` has the focus, and presses
    // Return there.
    void enter(SwaySession &sway, qint64 pid, const QString &title)
    {
        ASSERT_TRUE(focusedWithin(sway, pid, title, 15000)) << "no focused window " << title.toStdString();
        QThread::msleep(300);
        press(sway, {"Return"});
    }
};

TEST_P(SwayE2E, TheDictionaryChosenAgainGetsTheKeyboard)
{
    const ActivationCase &c = GetParam();
    SwaySession sway(c.setting ? QStringList{QString::fromLatin1(c.setting)} : QStringList{});
    if (!sway.problem().isEmpty())
        E2E_SKIP() << sway.problem().toStdString();

    const std::filesystem::path dir = demoDir() / "Span";
    Vx1Basic config;
    ASSERT_NO_THROW(ReadConfig(TextInput(dir / kConfigFileName, kConfigFileName), nullptr, config));
    const QString dictionary =
        QString::fromStdString(config.DictListCount == 2 ? config.DictPairSecond[1].str() : config.DictTitles[1].str());
    const QString mainTitle = QStringLiteral("Vocarama");

    // Started and greeted with the keyboard; every new window has the focus.
    XSession x(QString{});
    QProcessEnvironment wayland;
    wayland.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    wayland.insert(QStringLiteral("WAYLAND_DISPLAY"), sway.waylandDisplay());
    const bool withSound = soundServer();
    x.start(dir, withSound, {}, wayland);
    const qint64 pid = x.process().processId();
    if (!withSound)
        ASSERT_NO_FATAL_FAILURE(enter(sway, pid, QStringLiteral("Information")));
    for (const char *title : {"Vocarama - Russian", "About"})
        ASSERT_NO_FATAL_FAILURE(enter(sway, pid, QString::fromLatin1(title)));
    ASSERT_TRUE(focusedWithin(sway, pid, mainTitle, 15000)) << "no focused main window";

    // The dictionary from the first item of the first menu (F10 opens it).
    QThread::msleep(300);
    press(sway, {"F10", "Down", "Return"});
    ASSERT_TRUE(focusedWithin(sway, pid, dictionary, 10000)) << "no focused dictionary " << dictionary.toStdString();
    const SwayWindow opened = *sway.window(pid, dictionary);

    // The main window is focused (as a click on it would), and comes over
    // the dictionary.
    const SwayWindow main = *sway.window(pid, mainTitle);
    ASSERT_TRUE(sway.command(QStringLiteral("[con_id=%1] focus").arg(main.id)));
    ASSERT_TRUE(poll(
        [&] {
            const auto m = sway.window(pid, mainTitle);
            const auto d = sway.window(pid, dictionary);
            return m && d && m->focused && !d->focused && m->stacking > d->stacking;
        },
        5000))
        << "the main window did not get the focus over the dictionary";

    // The dictionary chosen again.
    QThread::msleep(300);
    press(sway, {"F10", "Down", "Return"});
    EXPECT_TRUE(focusedWithin(sway, pid, dictionary, 5000)) << "the dictionary chosen again did not get the keyboard";
    // What the program does a moment later, once it has seen whether the
    // window got the keyboard, counts too.
    QThread::msleep(1000);

    int dictionaries = 0;
    std::optional<SwayWindow> now, mainNow;
    for (const SwayWindow &w : sway.windows(pid)) {
        if (w.title == dictionary) {
            ++dictionaries;
            now = w;
        }
        if (w.title == mainTitle)
            mainNow = w;
    }
    ASSERT_EQ(dictionaries, 1) << "not one dictionary window";
    ASSERT_TRUE(mainNow.has_value());
    EXPECT_TRUE(now->focused) << "the dictionary lost the keyboard again";
    EXPECT_FALSE(now->urgent) << "the dictionary is left marked urgent";
    if (c.sameWindow)
        EXPECT_EQ(now->id, opened.id) << "the dictionary was mapped anew where sway activates windows itself";
    if (c.onTop) {
        EXPECT_TRUE(now->floating && mainNow->floating);
        EXPECT_GT(now->stacking, mainNow->stacking) << "the dictionary stays under the main window";
    }
}

INSTANTIATE_TEST_SUITE_P(Activation, SwayE2E, ::testing::ValuesIn(kActivationCases),
                         [](const ::testing::TestParamInfo<ActivationCase> &info) {
                             return std::string(info.param.name);
                         });
