/*
 * Makes font files by running Python scripts from the tools folder with /usr/bin/python3, and
 * turns any failure into a FontError. The Cyrillic font's script gets the DejaVu Sans path and its
 * target. The script fonts' script gets their requests as request.json, written into an emptied
 * target folder. Each run blocks until the script ends or its time runs out.
 */
#include "studio/font_maker.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

void run(const QStringList &arguments, int timeoutMs, const char *what)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), arguments);
    // A run fails on a timeout (2 minutes for the Cyrillic font, 5 for the script fonts), a crash
    // or a non-zero exit. The message is the script's trimmed standard error, plus a note when
    // Python could not start.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw FontError(std::string("making the ") + what + " failed: " +
                        QString::fromUtf8(process.readAllStandardError()).trimmed().toStdString() +
                        (process.error() == QProcess::FailedToStart ? "/usr/bin/python3 cannot be started" : ""));
}

} // namespace

void MakeCyrillicFont(const QString &toolsDir, const QString &target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    run({toolsDir + QStringLiteral("/make_cyrillic_font.py"), QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
         target},
        120000, "Cyrillic font");
}

void MakeScriptFonts(const QVector<ScriptFontRequest> &requests, const QString &toolsDir, const QString &targetDir)
{
    QDir(targetDir).removeRecursively();
    QDir().mkpath(targetDir);
    QJsonArray fonts;
    for (const ScriptFontRequest &f : requests) {
        QJsonObject font{{"file", f.file}, {"family", f.family}, {"kind", f.kind}, {"source", f.source}};
        QJsonObject codes;
        for (auto it = f.codes.begin(); it != f.codes.end(); ++it)
            codes.insert(QString::number(it.key()), QString::fromUcs4(&it.value(), 1));
        font.insert("codes", codes);
        if (f.number)
            font.insert("number", f.number);
        if (f.marks)
            font.insert("marks", true);
        fonts.append(font);
    }
    const QString request = targetDir + QStringLiteral("/request.json");
    WriteFileBytes(request, QJsonDocument(QJsonObject{{"fonts", fonts}}).toJson());
    run({toolsDir + QStringLiteral("/make_script_fonts.py"), request, targetDir}, 300000, "script fonts");
}
