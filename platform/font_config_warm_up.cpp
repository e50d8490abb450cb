#include "platform/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigWarmUp::FontConfigWarmUp(std::function<void()> next)
{
    // The toolkit's font database starts from fontconfig's current
    // configuration: once loaded here it is found loaded there. Should the
    // toolkit get there first, it loads the configuration itself and the
    // later of the two is dropped; either way every font is found as before.
    try {
        reader_ = std::thread([next] {
            FcInit();
            if (next)
                next();
        });
    } catch (const std::system_error &) {
        // No thread: the toolkit reads the configuration when it needs it,
        // and whoever needs what `next` makes makes it then.
    }
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    if (reader_.joinable())
        reader_.join();
}
