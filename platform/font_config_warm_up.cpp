#include "platform/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigWarmUp::FontConfigWarmUp()
{
    // The toolkit's font database starts from fontconfig's current
    // configuration: once loaded here it is found loaded there. Should the
    // toolkit get there first, it loads the configuration itself and the
    // later of the two is dropped; either way every font is found as before.
    try {
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread: the toolkit reads the configuration when it needs it.
    }
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    if (reader_.joinable())
        reader_.join();
}
