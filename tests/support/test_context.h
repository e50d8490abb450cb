#pragma once

// Test doubles for the program's services and a temporary installation
// directory to write data files into.

#include "app/app_context.h"
#include "platform/drive_source.h"
#include "platform/font_registrar.h"
#include "platform/message_service.h"
#include "platform/screen_info.h"
#include "support/fixed_screen_info.h"

#include <QTemporaryDir>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// Records every message box; answers questions from a queue (OK when empty
// unless told otherwise).
class RecordingMessages : public MessageService {
public:
    struct Shown {
        std::string kind; // "error", "information" or "confirm"
        QString title;
        QString text;
    };
    std::vector<Shown> shown;
    std::deque<bool> answers;
    bool defaultAnswer = true;

    void showError(const QString &text) override { shown.push_back({"error", QString(), text}); }
    void showInformation(const QString &title, const QString &text) override
    {
        shown.push_back({"information", title, text});
    }
    bool confirm(const QString &title, const QString &text) override
    {
        shown.push_back({"confirm", title, text});
        if (answers.empty())
            return defaultAnswer;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<QString> errors() const
    {
        std::vector<QString> out;
        for (const Shown &s : shown)
            if (s.kind == "error")
                out.push_back(s.text);
        return out;
    }
};

// Drives given by the test: the list texts, labels and roots.
class FakeDrives : public DriveSource {
public:
    std::vector<std::string> list;
    std::map<char, std::string> labels;
    std::map<char, std::filesystem::path> roots;
    std::vector<char> labelLookups;

    std::vector<std::string> driveList() override { return list; }
    std::optional<std::string> volumeLabel(char letter) override
    {
        labelLookups.push_back(letter);
        auto it = labels.find(letter);
        return it == labels.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::optional<std::filesystem::path> rootOf(char letter) override
    {
        auto it = roots.find(letter);
        return it == roots.end() ? std::nullopt : std::optional<std::filesystem::path>(it->second);
    }
};

// Records the font files handed over for registration.
class RecordingFonts : public FontRegistrar {
public:
    std::vector<std::filesystem::path> registered;
    bool registerFontFile(const std::filesystem::path &file) override
    {
        registered.push_back(file);
        return true;
    }
};

// A temporary installation directory.
class TempInstall {
public:
    TempInstall() : path_(dir_.path().toStdString()) {}

    const std::filesystem::path &path() const { return path_; }

    // Writes `lines` joined with CR LF (the data files' line end), with a
    // final line end.
    void writeLines(const std::string &name, const std::vector<std::string> &lines, const std::string &eol = "\r\n")
    {
        std::string text;
        for (const std::string &line : lines)
            text += line + eol;
        write(name, text);
    }
    void write(const std::string &name, const std::string &bytes)
    {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

    // A context working here with recording services and a screen of the
    // given depth.
    std::unique_ptr<AppContext> context(int colourDepth = 24) const
    {
        auto ctx = std::make_unique<AppContext>(path_);
        ctx->services.messages = std::make_unique<RecordingMessages>();
        ctx->setDrives(std::make_unique<FakeDrives>());
        ctx->services.fonts = std::make_unique<RecordingFonts>();
        ctx->services.screen = std::make_unique<FixedScreenInfo>(colourDepth);
        return ctx;
    }

private:
    QTemporaryDir dir_;
    std::filesystem::path path_;
};

inline RecordingMessages &messagesOf(AppContext &ctx)
{
    return static_cast<RecordingMessages &>(*ctx.services.messages);
}
inline FakeDrives &drivesOf(AppContext &ctx)
{
    return static_cast<FakeDrives &>(*ctx.services.drives);
}
inline RecordingFonts &fontsOf(AppContext &ctx)
{
    return static_cast<RecordingFonts &>(*ctx.services.fonts);
}
