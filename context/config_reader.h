#pragma once

class DriveSource;
class TextInput;
struct Vx1Basic;

// The configuration file in the installation directory.
inline constexpr const char *kConfigFileName = "SceneTi";

// Reads the configuration, `file`, into `basic` and, when the file asks for
// it, looks for the data disc among `drives`. Throws InputError at the first
// record that cannot be read; the values read before it stay in effect. The
// translation shown at start is the edition's to decide, once the file has
// been read.
void ReadConfig(const TextInput &file, DriveSource *drives, Vx1Basic &basic);

// Looks for a drive whose volume label is "LEXIDOM"; sets DiscFound and
// DiscDrive (after a failed search, the letter of the last drive examined).
// No drives (null): nothing is found.
void FindDataDisc(DriveSource *drives, Vx1Basic &basic);
