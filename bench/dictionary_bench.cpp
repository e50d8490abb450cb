// The dictionary window with large word lists: from the menu command that
// shows it to its lists filled and drawn, and how far the peak memory rises
// meanwhile, against the word file's size. Offscreen, in a temporary
// installation of its own:
//
//   vocarama_dictionary_bench [ENTRIES|line-ends]...   (default: 100000 500000 line-ends)
//
// Each entry count is one English - Spanish word list of that many records;
// "line-ends" a word file of 16 MiB of line ends (the largest text file
// read). One line of key=value pairs per case.

#include "context/app_context.h"
#include "dictionary/diction_form.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Errors the window would show in a box, printed instead.
class PrintedMessages : public MessageService {
public:
    void showError(const QString &text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void showInformation(const QString &, const QString &text) override
    {
        std::fprintf(stderr, "information: %s\n", qPrintable(text));
    }
    bool confirm(const QString &, const QString &) override { return true; }
};

long statusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = field;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return 0;
}

// Sets the kernel's peak back to what is resident now; the resident KiB.
long restartPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKiB("VmRSS:");
}

void measure(const char *what, const std::string &words)
{
    QTemporaryDir dir;
    const std::string file = (std::string(dir.path().toStdString()) + "/engspa.txt");
    std::ofstream(file, std::ios::binary) << words;

    AppContext context(dir.path().toStdString());
    context.services.messages = std::make_unique<PrintedMessages>();
    Vx1Basic &basic = context.basic;
    basic.LangKey = "Span";
    basic.DictListCount = 2;
    basic.DictPairFirst[1] = "engspa.txt";
    basic.DictPairFirst[2] = "engspa.txt";
    basic.DictPairSecond[1] = "English - Spanish";
    basic.DictPairSecond[2] = "Spanish - English";
    context.edition = Edition::of(basic.LangKey, basic.SecondLang);
    TDictionForm form(context);
    QApplication::processEvents();

    const long startKiB = restartPeak();
    QElapsedTimer clock;
    clock.start();
    form.showList(11, 0); // English - Spanish, as its menu command asks
    // Laid out and drawn: what the window system would show.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    form.findChild<QListView *>(QStringLiteral("SrcList"))->viewport()->repaint();
    const double shownMs = clock.nsecsElapsed() / 1e6;
    const double peakMiB = (statusKiB("VmHWM:") - startKiB) / 1024.0;
    std::printf("case=%s entries=%d file_mib=%.2f show_ms=%.1f peak_growth_mib=%.1f ratio=%.2f\n", what,
                form.lists().count(), words.size() / 1048576.0, shownMs, peakMiB, peakMiB / (words.size() / 1048576.0));
    std::fflush(stdout);
    clock.restart();
    form.close();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::string> cases;
    for (int i = 1; i < argc; ++i)
        cases.emplace_back(argv[i]);
    if (cases.empty())
        cases = {"100000", "500000", "line-ends"};
    for (const std::string &c : cases) {
        if (c == "line-ends") {
            measure("line-ends-16MiB", std::string(16 * 1024 * 1024, '\n'));
            continue;
        }
        const long n = std::atol(c.c_str());
        std::string words;
        words.reserve(static_cast<std::size_t>(n) * 24);
        for (long i = 0; i < n; ++i)
            words += "word" + std::to_string(i) + "\r\npalabra" + std::to_string(i) + "\r\n";
        measure(("entries-" + std::to_string(n)).c_str(), words);
    }
    return 0;
}
