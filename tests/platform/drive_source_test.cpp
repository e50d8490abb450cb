#include "platform/input_error.h"
#include "platform/text_input.h"

#include <gtest/gtest.h>

TEST(Drives, PlaceholderUntilWritten) { SUCCEED(); }
