#pragma once

#include <QString>

#include <string>
#include <vector>

struct Vx1Basic;

// One font file handed to the system: the buffer of FontPaths that keeps its
// path, the path (relative to the installation directory) and the name added
// to the screen's list of font names.
struct FontRegistration {
    int buffer = 0;
    std::string path;
    QString listName;
    friend bool operator==(const FontRegistration &, const FontRegistration &) = default;
};

// The Chinese set: the pinyin font "fonts/" + FontFiles[1] in buffer 1, the
// four extras fonts (FontFiles[2..5], listed as `extrasPrefix` + 1..4) and the
// twenty topic fonts (FontFiles[6..25], listed as `topicPrefix` + 1..20).
std::vector<FontRegistration> ChineseFontRegistrations(const Vx1Basic &config, const QString &extrasPrefix,
                                                       const QString &topicPrefix);

// The names the Chinese edition lists its set under.
inline const QString kChineseExtrasPrefix = QStringLiteral("fonts/CHB");
inline const QString kChineseTopicPrefix = QStringLiteral("fonts/CH");
