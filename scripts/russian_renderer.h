#pragma once

struct SceneTables;
struct Vx1Basic;
struct WordBoxes;

// Shows word n of the scene: the English word in the English box and the
// Russian word, as codes of the Cyrillic font "riraduri", in the foreign box,
// 48 pixels high when it has at most 20 bytes and 32 pixels when longer.
void ShowRussian(const SceneTables &scene, int n, WordBoxes &boxes);
