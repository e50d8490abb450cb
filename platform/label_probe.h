#pragma once

#include <string>

// The label written in the file system on `device` (a block device or a disc
// image), read with libblkid; empty when there is none or it cannot be read.
// The library is loaded when a label is first asked for: most runs look for
// no data disc, and do without it.
std::string probedLabel(const std::string &device);
