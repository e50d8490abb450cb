#pragma once

#include <QString>

// Writes a starter project into `dir` for the language learned `language`:
// project.json with one example topic (a living room of four things), its
// picture and symbol drawn from Noto Color Emoji, a cover, and recordings
// synthesised. Throws std::runtime_error when `dir` holds a project already
// or the language is none the studio knows.
void WriteStarterProject(const QString &dir, const QString &language);
