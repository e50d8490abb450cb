#pragma once

// The generated demo installations, for the tests that read them: the
// generator run once per test program, an edition loaded through the
// program's own readers, and the scenes its main window opens.

#include "context/app_context.h"
#include "context/config_reader.h"
#include "core/text_input.h"
#include "mainwindow/trans_reader.h"
#include "scene/coords_reader.h"
#include "scene/words_from_grid.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace demo {

namespace fs = std::filesystem;

inline QString runGenerator(const QString &out, const QStringList &extra = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VOCARAMA_DEMOGEN), QStringList{QStringLiteral("--out"), out} + extra);
    if (!process.waitForFinished(10 * 60 * 1000))
        return QStringLiteral("the generator did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("the generator failed: ") + QString::fromLocal8Bit(process.readAll());
    return {};
}

// The demo directory, generated (or found up to date) once per test program.
inline const fs::path &demoDir()
{
    static const QString problem = runGenerator(QStringLiteral(VOCARAMA_DEMO_DIR));
    static const fs::path dir = VOCARAMA_DEMO_DIR;
    if (!problem.isEmpty())
        ADD_FAILURE() << problem.toStdString();
    return dir;
}

inline std::unique_ptr<AppContext> loadEdition(const std::string &edition)
{
    auto ctx = std::make_unique<AppContext>(demoDir() / edition);
    ReadConfig(TextInput(ctx->resolve(kConfigFileName), kConfigFileName), nullptr, ctx->basic);
    ctx->edition = Edition::of(ctx->basic.LangKey, ctx->basic.SecondLang);
    ctx->top.TransLang = ctx->edition.startingTransLang();
    if (ctx->edition.readsTranslationTable())
        ReadTrans(TextInput(ctx->resolve(kTransFileName), kTransFileName), ctx->top.Grid, ctx->top.SectionStart);
    return ctx;
}

// Reads the coordinates file `name` of the scene of topic `currentTopic` as
// the scene window does.
inline void readScene(AppContext &ctx, const std::string &name, int currentTopic)
{
    ReadCoords(TextInput(ctx.resolve(name), name),
               SceneWordSource::of(ctx.edition, ctx.top.Grid, ctx.top.SectionStart, currentTopic, ctx.top.TransLang),
               ctx.scene);
}

inline std::string describe(const std::exception &e)
{
    return e.what();
}

struct Scene {
    std::string unitDir, topicNo;
    int currentTopic;
};

// The scenes the main window opens: the twenty topic buttons, and every menu
// entry that opens a scene, found the way the menu command finds it.
inline std::vector<Scene> scenesOf(const AppContext &ctx)
{
    std::vector<Scene> scenes;
    for (int topic = 1; topic <= 20; ++topic) {
        char no[3], unit[7];
        std::snprintf(no, sizeof no, "%02d", topic);
        std::snprintf(unit, sizeof unit, "Unit0%d", (topic - 1) / 4 + 1);
        scenes.push_back({unit, no, topic});
    }
    const Vx1Basic &b = ctx.basic;
    for (int m = 1; m <= b.MenuCount; ++m) {
        for (int e = 2; e <= std::min(b.MenuEntryCounts[m], kMaxMenuEntries); ++e) {
            const int number = b.MenuEntryNumbers[m][e];
            if (number >= 10)
                continue;
            std::string dir = b.MenuEntryDirs[m][e - 1].str();
            if (dir == "SYSTEM")
                dir = "basics";
            const int k = e - 1;
            int current = 0;
            if (m == 2)
                current = 21;
            else if (m == 3)
                current = 21 + k;
            else if (m == 4)
                current = 25 + k;
            scenes.push_back({dir, "0" + std::to_string(number), current});
        }
    }
    return scenes;
}

} // namespace demo
