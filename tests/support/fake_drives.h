/*
 * A DriveSource whose answers come from fields the test fills in, and which records each label
 * lookup.
 */
#pragma once

#include "core/drive_source.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Drives given by the test: the list texts, labels and roots.
class FakeDrives : public DriveSource {
public:
    std::vector<std::string> list;
    std::map<char, std::string> labels;
    std::map<char, std::filesystem::path> roots;
    // Each letter passed to volumeLabel is appended in call order, duplicates included, even when
    // no label is found.
    std::vector<char> labelLookups;

    std::vector<std::string> driveList() override { return list; }
    std::optional<std::string> volumeLabel(char letter) override
    {
        labelLookups.push_back(letter);
        auto it = labels.find(letter);
        // A letter missing from labels yields nullopt, not an empty label.
        return it == labels.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::optional<std::filesystem::path> rootOf(char letter) override
    {
        auto it = roots.find(letter);
        return it == roots.end() ? std::nullopt : std::optional<std::filesystem::path>(it->second);
    }
};
