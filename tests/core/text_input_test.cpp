#include "core/input_error.h"
#include "core/text_input.h"
#include "support/peak_memory.h"
#include "support/temp_install.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(TextInput, ReadsNumbersAcrossBlanksAndLineEnds)
{
    TextInput in = TextInput::fromText("  12\t-3\r\n\r\n +7 rest of line\r\n", "f");
    EXPECT_EQ(in.ReadInt(), 12);
    EXPECT_EQ(in.ReadInt(), -3);
    EXPECT_EQ(in.ReadInt(), 7);
    EXPECT_EQ(in.line(), 3);
    // The position stays behind the number: the rest of the line follows.
    EXPECT_EQ(in.ReadText(100), " rest of line");
    EXPECT_TRUE(in.Eof() == false);
    in.NextLine();
    EXPECT_TRUE(in.Eof());
}

TEST(TextInput, RejectsWhatIsNotAWholeNumber)
{
    struct Case {
        const char *text, *message;
    } cases[] = {
        {"abc", "f, line 1: expected a whole number, found \"abc\""},
        {"\r\n12x", "f, line 2: expected a whole number, found \"12x\""},
        {"1.5", "f, line 1: expected a whole number, found \"1.5\""},
        {"99999999999", "f, line 1: expected a whole number, found \"99999999999\", which is too large"},
        {"", "f, line 1: expected a whole number, found the end of the file"},
        {"\r\n  \r\n", "f, line 2: expected a whole number, found the end of the file"},
    };
    for (const auto &c : cases) {
        TextInput in = TextInput::fromText(c.text, "f");
        try {
            in.ReadInt();
            ADD_FAILURE() << c.text;
        } catch (const InputError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(TextInput, TextLinesAreCutAndKeepLeadingBlanks)
{
    TextInput in = TextInput::fromText(" Living Room and more\r\n\r\nlast", "f");
    EXPECT_EQ(in.ReadTextLine(8), " Living ");
    EXPECT_EQ(in.ReadTextLine(8), "");
    EXPECT_FALSE(in.Eof());
    EXPECT_EQ(in.ReadLine(), "last");
    EXPECT_TRUE(in.Eof());
    // Reading past the end gives empty texts, never an error.
    EXPECT_EQ(in.ReadLine(), "");
}

TEST(TextInput, EveryLineEndIsALineEnd)
{
    TextInput in = TextInput::fromText("a\rb\nc\r\nd", "f");
    EXPECT_EQ(in.ReadLine(), "a");
    EXPECT_EQ(in.ReadLine(), "b");
    EXPECT_EQ(in.ReadLine(), "c");
    EXPECT_EQ(in.ReadLine(), "d");
    EXPECT_TRUE(in.Eof());
}

TEST(TextInput, AFinalEmptyLineIsALineOfItsOwn)
{
    TextInput ended = TextInput::fromText("a\r\n", "f");
    ended.ReadLine();
    EXPECT_TRUE(ended.Eof());
    TextInput extra = TextInput::fromText("a\r\n\r\n", "f");
    extra.ReadLine();
    EXPECT_FALSE(extra.Eof());
    EXPECT_EQ(extra.ReadLine(), "");
    EXPECT_TRUE(extra.Eof());
}

TEST(TextInput, LineViewsReadAsLinesDo)
{
    const char *texts[] = {"a\rb\nc\r\nd", "\r\n\r\nx\r\n", "one\r\r\ntwo\n\rthree\r", "", "\n", "tail"};
    for (const char *text : texts) {
        TextInput lines = TextInput::fromText(text, "f");
        TextInput views = TextInput::fromText(text, "f");
        // A line begun with ReadText is read on from where it stands.
        if (!lines.Eof()) {
            EXPECT_EQ(lines.ReadText(1), views.ReadText(1));
        }
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(lines.Eof(), views.Eof()) << text << ", line " << i;
            EXPECT_EQ(lines.line(), views.line()) << text << ", line " << i;
            EXPECT_EQ(lines.ReadLine(), views.ReadLineView()) << text << ", line " << i;
        }
    }
}

TEST(TextInput, CopiesShareTheTextAndKeepTheirOwnPlace)
{
    TextInput first = TextInput::fromText("1\r\n2\r\n3\r\n", "f");
    EXPECT_EQ(first.ReadIntLine(), 1);
    TextInput second = first;
    EXPECT_EQ(second.ReadIntLine(), 2);
    EXPECT_EQ(second.ReadIntLine(), 3);
    EXPECT_TRUE(second.Eof());
    EXPECT_EQ(first.ReadIntLine(), 2);
    EXPECT_EQ(first.text(), second.text());
    // Views stay good as long as the text does, whoever read them.
    const std::string_view view = TextInput(first).ReadLineView();
    EXPECT_EQ(view, "3");
}

namespace {

// Writes `bytes` bytes of `fill` to `path`; an empty fill leaves a hole the
// size of the file (nothing is written, nothing is used on the disk).
void makeFile(const std::filesystem::path &path, std::uint64_t bytes, const std::string &fill = {})
{
    std::ofstream out(path, std::ios::binary);
    if (!fill.empty()) {
        const std::string block = [&] {
            std::string b;
            while (b.size() < 65536)
                b += fill;
            return b;
        }();
        for (std::uint64_t left = bytes; left > 0;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
            out.write(block.data(), static_cast<std::streamsize>(n));
            left -= n;
        }
    }
    out.close();
    std::filesystem::resize_file(path, bytes);
}

std::string readError(const std::filesystem::path &path, const std::string &name)
{
    try {
        TextInput in(path, name);
        return "no error";
    } catch (const InputError &e) {
        return e.what();
    }
}

} // namespace

// An editor that saves in UTF-8 may put a byte-order mark first: it is no
// part of the first value, in a file as in a text. Elsewhere its bytes are
// data like any other.
TEST(TextInputFile, SkipsAByteOrderMarkAtTheStart)
{
    const std::string bom = "\xEF\xBB\xBF";
    TempInstall dir;
    dir.write("SceneTi", bom + "0\r\n4 topics\r\n");
    TextInput file(dir.path() / "SceneTi", "SceneTi");
    EXPECT_EQ(file.ReadIntLine(), 0);
    EXPECT_EQ(file.ReadInt(), 4);

    TextInput text = TextInput::fromText(bom + " Living Room\r\n" + bom + "x", "words.txt");
    EXPECT_EQ(text.ReadLine(), " Living Room");
    EXPECT_EQ(text.ReadLine(), bom + "x");
    EXPECT_TRUE(text.Eof());

    TextInput onlyMark = TextInput::fromText(bom, "dict.txt");
    EXPECT_TRUE(onlyMark.Eof());
    EXPECT_EQ(onlyMark.lineCount(), 0u);
    // Half a mark is text.
    EXPECT_EQ(TextInput::fromText("\xEF\xBB" "1", "f").ReadLine(), "\xEF\xBB" "1");
}

// A file larger than the limit is refused from its size, before any of it is
// read: the memory it takes stays far below its size.
TEST(TextInputFile, RefusesAFileBeyondTheLimitBeforeReadingIt)
{
    static_assert(TextInput::kMaxFileBytes == 16 * 1024 * 1024);
    const struct {
        const char *name;
        std::uint64_t bytes;
    } cases[] = {{"SceneTi", 64u << 20}, {"dict.txt", TextInput::kMaxFileBytes + 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempInstall dir;
        makeFile(dir.path() / c.name, c.bytes);
        PeakMemory peak;
        EXPECT_EQ(readError(dir.path() / c.name, c.name),
                  std::string(c.name) + ": cannot read the file: it holds " + std::to_string(c.bytes) +
                      " bytes, more than the limit of 16 MiB (16777216 bytes)");
        // Budget: 4 MiB, nothing of the file.
        if (peak.available())
            EXPECT_LT(peak.growthMiB(), 4.0);
    }
}

// The text is held once, however many lines it has and however often the
// input is copied (the readers copy it to read it twice).
TEST(TextInputFile, AFileOfLineEndsIsHeldOnce)
{
    TempInstall dir;
    const std::uint64_t bytes = 2u << 20; // two million empty lines
    makeFile(dir.path() / "dict.txt", bytes, "\n");
    PeakMemory peak;
    {
        TextInput in(dir.path() / "dict.txt", "dict.txt");
        TextInput copy = in;
        try {
            copy.ReadInt();
            ADD_FAILURE() << "no error";
        } catch (const InputError &e) {
            EXPECT_STREQ(e.what(), "dict.txt, line 2097152: expected a whole number, found the end of the file");
        }
        EXPECT_EQ(in.line(), 1);
    }
    // Budget: the text once, four bytes per line for where each line starts,
    // and 4 MiB; a string per line would take 64 MiB.
    if (peak.available())
        EXPECT_LT(peak.growthMiB(), 2.0 + 4 * 2.0 + 4.0);
}

// A named pipe, a device or a directory where a data file belongs is refused
// at once: nothing waits for a writer and nothing reads a device's endless
// bytes.
TEST(TextInputFile, ReadsOnlyRegularFiles)
{
    TempInstall dir;
    const std::filesystem::path fifo = dir.path() / "SceneTi";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", dir.path() / "dict.txt");
    std::filesystem::create_directory(dir.path() / "pic01");

    // Should the pipe be waited on, a writer comes after a second and closes
    // it, so that this test fails instead of hanging.
    std::atomic<bool> done = false;
    std::thread writer([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        while (!done) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const std::string pipeError = readError(fifo, "SceneTi");
    done = true;
    writer.join();

    EXPECT_EQ(pipeError, "SceneTi: cannot read the file: it is a named pipe, not a regular file");
    EXPECT_EQ(readError(dir.path() / "dict.txt", "dict.txt"),
              "dict.txt: cannot read the file: it is a character device, not a regular file");
    EXPECT_EQ(readError(dir.path() / "pic01", "alphs\\Unit01\\pic01"),
              "alphs\\Unit01\\pic01: cannot read the file: it is a directory");
    EXPECT_EQ(readError(dir.path() / "none", "SceneTi"), "SceneTi: cannot open the file: No such file or directory");
}
