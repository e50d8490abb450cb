/*
 * Maps a topic caption's six-character key to the file name of its symbol bitmap. It does this by
 * a linear scan of a fixed table, and several keys share one file.
 */
#include "core/symbol_table.h"

namespace {

// One pairing of key and file name; both point at string literals, so the entries last for the
// whole program.
struct SymbolEntry {
    const char *key;
    const char *file;
};

// Tested in this order; the first match wins.
constexpr SymbolEntry kSymbols[] = {
    {" Livin", "living2.bmp"},  {" World", "world2.BMP"},    {" Seaso", "weather2.BMP"},
    {" Super", "superma2.BMP"}, {" Groce", "superma2.BMP"},  {" Place", "places2.BMP"},
    {" Profe", "occupat2.BMP"}, {" Resta", "restaur2.BMP"},  {" Kitch", "kitchen2.BMP"},
    {" Rooms", "house2.BMP"},   {" Garde", "garden2.BMP"},   {" Famil", "family2.BMP"},
    {" Face ", "facebod2.BMP"}, {" Commu", "comm2.BMP"},     {" Cloth", "clothes2.BMP"},
    {" Class", "classro2.BMP"}, {" Schoo", "classro2.BMP"},  {" City ", "citycen2.BMP"},
    {" Aroun", "citycen2.BMP"}, {" Anima", "animals2.BMP"},  {" Zodia", "animals2.BMP"},
    {" China", "china.BMP"},    {" Trans", "transpo2.BMP"},  {" Shopp", "shoppin2.BMP"},
    {" Korea", "korea.BMP"},    {" Japan", "japan.BMP"},     {" Depar", "deptstor.BMP"},
    {" Spain", "spain.BMP"},    {" More ", "citycen2.BMP"},  {" USA &", "usa.BMP"},
    {" Russi", "russia.BMP"},   {" Direc", "direct.BMP"},    {" Portu", "portu.BMP"},
    {" Italy", "italy.BMP"},    {" Germa", "germany.BMP"},   {" Franc", "fflag.BMP"},
};

} // namespace

const char *SymbolFileForKey(std::string_view key)
{
    // The comparison is of the whole key. The view must hold exactly the entry's six characters,
    // so a shorter or longer view matches no entry and the call returns null.
    for (const SymbolEntry &entry : kSymbols)
        if (key == entry.key)
            return entry.file;
    return nullptr;
}
