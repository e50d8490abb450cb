/*
 * Runs espeak-ng as a child process and keeps its wave files in a cache directory, one file per
 * hash. cacheFile names each file, speak writes it, recording speaks on demand, and prepare fills
 * the cache ahead on two threads. Failures of espeak-ng or of the rename come out as SpeechError.
 */
#include "studio/speech.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace {

constexpr int kWordsPerMinute = 140;  // a little slower than espeak-ng's 175, for learners
constexpr const char *kEspeak = "espeak-ng";

} // namespace

Speech::Speech(QString cacheDir) : cacheDir_(std::move(cacheDir))
{
    QDir().mkpath(cacheDir_);
}

QString Speech::version()
{
    QProcess process;
    process.start(QString::fromLatin1(kEspeak), {QStringLiteral("--version")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        throw SpeechError("espeak-ng cannot be run (Debian package espeak-ng)");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString Speech::cacheFile(const QString &voice, const QString &text) const
{
    // The key joins voice, speed and text with newlines and names the file by its SHA-1 in hex.
    // Changing kWordsPerMinute therefore gives every word a new name.
    const QByteArray key = (voice + QLatin1Char('\n') + QString::number(kWordsPerMinute) + QLatin1Char('\n') + text).toUtf8();
    return cacheDir_ + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()) +
           QStringLiteral(".wav");
}

void Speech::speak(const QString &voice, const QString &text) const
{
    const QString target = cacheFile(voice, text);
    // Several builds may speak the same word at once: each into a file of
    // its own, renamed into place whole.
    const QString partial = target + QStringLiteral(".%1-%2.part")
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(quintptr(QThread::currentThreadId()), 0, 16);
    QProcess process;
    process.start(QString::fromLatin1(kEspeak), {QStringLiteral("-v"), voice, QStringLiteral("-s"),
                                                QString::number(kWordsPerMinute), QStringLiteral("-w"), partial, text});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw SpeechError(QStringLiteral("espeak-ng -v %1 failed for \"%2\": %3")
                              .arg(voice, text, QString::fromUtf8(process.readAllStandardError()).trimmed())
                              .toStdString());
    // rename replaces the target in one step inside the cache directory, so a reader never sees a
    // half-written wave file.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0)
        throw SpeechError((QStringLiteral("cannot write ") + target).toStdString());
}

void Speech::prepare(const QVector<std::pair<QString, QString>> &requests)
{
    // Only uncached pairs are spoken, and each only once even when it is requested several times.
    QVector<std::pair<QString, QString>> missing;
    for (const auto &r : requests)
        if (!QFile::exists(cacheFile(r.first, r.second)) && !missing.contains(r))
            missing << r;
    std::atomic<qsizetype> next{0};
    std::exception_ptr error;
    std::mutex errorLock;
    // Both threads take indices from one atomic counter, so each missing pair is spoken by exactly
    // one of them. With five pairs, indices 0 to 4 are handed out and both threads stop at 5.
    auto work = [&] {
        for (qsizetype i = next++; i < missing.size(); i = next++) {
            try {
                speak(missing[i].first, missing[i].second);
            } catch (...) {
                std::lock_guard lock(errorLock);
                if (!error)
                    error = std::current_exception();
                return;
            }
        }
    };
    std::thread helper(work);
    work();
    helper.join();
    if (error)
        std::rethrow_exception(error);
}

QString Speech::recording(const QString &voice, const QString &text)
{
    const QString file = cacheFile(voice, text);
    if (!QFile::exists(file))
        speak(voice, text);
    return file;
}
