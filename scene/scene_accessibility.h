#pragma once

// What a screen reader is told about the scene window's own controls: the
// markers are buttons with a press action. (The word boxes tell their words
// themselves: EditBox.)
void installSceneAccessibility();
