#pragma once

class AppContext;

// Reads the scene's coordinates file, ctx.face.CoordFileName, into the scene
// tables: the counts of regions and sound segments, each region's sound list
// and marker position, the words, and the end of every sound segment.
//
// The file is read twice. First as a stream of whole numbers: the two counts,
// the sound lists (each ended by 0) and the X/Y pairs. Then as numbered lines:
// the words start behind the lines that five regions per line take, one block
// of lines per kind of word, and the segment ends follow one per line.
//
// Bad input raises InputError naming the file as written, the line and what
// was expected. A scene beyond the tables' capacity (more than 48 regions or
// segments, more than 5 segments in one region's list) is refused the same
// way, before anything is written past a table. Values read before an error
// stay in the tables; the rest keep the previous scene's.
void ReadCoords(AppContext &ctx);
