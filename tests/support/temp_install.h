#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

private:
    QTemporaryDir dir_;
    std::filesystem::path path_;
};
