#pragma once

// Test doubles for the program's services and a temporary installation
// directory to write data files into.

#include "context/app_context.h"
#include "platform/font_registrar.h"
#include "platform/message_service.h"
#include "platform/screen_info.h"
#include "support/fake_drives.h"
#include "support/fixed_screen_info.h"
#include "support/temp_install.h"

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

// Records the font files handed over for registration.
class RecordingFonts : public FontRegistrar {
public:
    std::vector<std::filesystem::path> registered;
    // What each file (by its name) answers; registered when not listed.
    std::map<std::string, std::string> problems;
    std::string registerFontFile(const std::filesystem::path &file) override
    {
        registered.push_back(file);
        const auto it = problems.find(file.filename().string());
        return it == problems.end() ? std::string() : it->second;
    }
};

// A context working in `dir` with recording services and a screen of the
// given depth.
inline std::unique_ptr<AppContext> contextIn(const TempInstall &dir, int colourDepth = 24)
{
    auto ctx = std::make_unique<AppContext>(dir.path());
    ctx->services.messages = std::make_unique<RecordingMessages>();
    ctx->setDrives(std::make_unique<FakeDrives>());
    ctx->services.fonts = std::make_unique<RecordingFonts>();
    ctx->services.screen = std::make_unique<FixedScreenInfo>(colourDepth);
    return ctx;
}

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
