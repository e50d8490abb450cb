/*
 * Tests AskForInstallation, which shows the "NoInstallation" message and offers the folder dialog
 * in turn, and the text from NoInstallationText. Each case queues a zero-delay timer that presses
 * one named button of the message once it is up. The folder callback queues the next press after
 * every answer, because a cancelled folder dialog brings the message back. The test then checks
 * the result, how often the message and the dialog came, the dialog's start folder and every text
 * shown.
 */
#include "app/no_installation.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Presses the button `name` of the message when it comes up, and records
// what the message said.
void pressWhenShown(const char *name, std::vector<QString> *texts)
{
    // A zero-delay timer fires only once control is back in an event loop, which here is the
    // message box's own modal loop, so the box is already the active modal widget.
    QTimer::singleShot(0, [name, texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no message shown";
        EXPECT_EQ(box->objectName(), QStringLiteral("NoInstallation"));
        texts->push_back(box->text());
        auto *button = box->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    });
}

} // namespace

TEST(NoInstallation, TheLearnerChoosesAFolderOrQuits)
{
    struct Case {
        std::vector<const char *> buttons; // pressed in the message, one per showing
        std::vector<QString> folders;      // what the folder dialog answers, in turn ("" cancels)
        std::optional<std::filesystem::path> result;
    } cases[] = {
        {{"Quit"}, {}, std::nullopt},
        {{"ChooseFolder"}, {QStringLiteral("/srv/Span")}, std::filesystem::path("/srv/Span")},
        // A cancelled folder dialog brings the message back.
        {{"ChooseFolder", "ChooseFolder"}, {QString(), QStringLiteral("/srv/RUSSIAN")},
         std::filesystem::path("/srv/RUSSIAN")},
        {{"ChooseFolder", "Quit"}, {QString()}, std::nullopt},
    };
    for (const Case &c : cases) {
        std::vector<QString> texts;
        std::vector<QString> starts;
        size_t shown = 0, asked = 0;
        // Queues the presses in the order of c.buttons, one per call; past the last button it
        // queues nothing.
        std::function<void()> arm = [&] {
            if (shown < c.buttons.size())
                pressWhenShown(c.buttons[shown++], &texts);
        };
        arm();
        // The callback is given the folder the dialog starts in, and answers with the chosen
        // folder; an empty QString means cancel.
        const auto got = AskForInstallation("/home/ann/empty", [&](const QString &start) {
            starts.push_back(start);
            // Past the listed answers the callback cancels.
            const QString answer = asked < c.folders.size() ? c.folders[asked] : QString();
            ++asked;
            // The next press is queued before the answer is returned, so it is waiting when the
            // message shows again. In the third case, the first answer "" re-arms the second
            // "ChooseFolder", and the second answer "/srv/RUSSIAN" becomes the result: two texts,
            // two answers.
            arm(); // the message comes again after a cancel
            return answer;
        });
        EXPECT_EQ(got, c.result);
        // One recorded text per showing, so the message came exactly once for each listed button.
        EXPECT_EQ(texts.size(), c.buttons.size());
        EXPECT_EQ(asked, c.folders.size());
        for (const QString &start : starts)
            EXPECT_EQ(start, QStringLiteral("/home/ann/empty"));
        for (const QString &text : texts) {
            EXPECT_TRUE(text.contains(QStringLiteral("\"/home/ann/empty\" holds no SceneTi file"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("vocarama-demo"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("vocarama DIRECTORY"))) << text.toStdString();
        }
    }
}

TEST(NoInstallation, SaysWhenTheWorkingDirectoryCannotBeRead)
{
    // A default-constructed argument gives the text for a working directory that cannot be read.
    EXPECT_TRUE(NoInstallationText({}).startsWith(
        QStringLiteral("Vocarama finds no installation to run in: the working directory cannot be read.")));
}
