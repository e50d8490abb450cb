#pragma once

class AppContext;

// Reads "SceneTi" from the installation directory into the shared state and,
// when the file asks for it, looks for the data disc. Throws InputError at the
// first record that cannot be read; the values read before it stay in effect.
void ReadConfig(AppContext &context);

// Looks for a drive whose volume label is "LEXIDOM"; sets DiscFound and
// DiscDrive (after a failed search, the letter of the last drive examined).
void FindDataDisc(AppContext &context);
