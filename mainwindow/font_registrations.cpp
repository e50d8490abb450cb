/*
 * Builds the Chinese edition's font registrations in buffer order 1 to 25, each path being
 * "fonts/" plus that buffer's FontFiles entry.
 */
#include "mainwindow/font_registrations.h"

#include "context/shared_state.h"

std::vector<FontRegistration> ChineseFontRegistrations(const Vx1Basic &config, const QString &extrasPrefix,
                                                       const QString &topicPrefix)
{
    auto file = [&config](int i) { return "fonts/" + config.FontFiles[i].str(); };
    std::vector<FontRegistration> set;
    set.push_back({1, file(1), QStringLiteral("fonts/VidUred")});
    for (int i = 2; i <= 5; ++i)
        set.push_back({i, file(i), extrasPrefix + QString::number(i - 1)});
    // Example: buffer 6 is listed as topicPrefix + "1" and buffer 25 as topicPrefix + "20".
    for (int i = 6; i <= 25; ++i)
        set.push_back({i, file(i), topicPrefix + QString::number(i - 5)});
    return set;
}
