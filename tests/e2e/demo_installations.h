#pragma once

// The demo installations the generator writes, for the end-to-end tests that
// start the program in one (VOCARAMA_DEMOGEN and VOCARAMA_DEMO_DIR set by the
// test's build).

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>

// The demo directory, generated (or found up to date) once per test program.
inline const std::filesystem::path &demoDir()
{
    static const QString problem = [] {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VOCARAMA_DEMOGEN), {QStringLiteral("--out"), QStringLiteral(VOCARAMA_DEMO_DIR)});
        if (!process.waitForFinished(10 * 60 * 1000))
            return QStringLiteral("the generator did not finish");
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QStringLiteral("the generator failed: ") + QString::fromLocal8Bit(process.readAll());
        return QString();
    }();
    static const std::filesystem::path dir = VOCARAMA_DEMO_DIR;
    if (!problem.isEmpty())
        ADD_FAILURE() << problem.toStdString();
    return dir;
}
