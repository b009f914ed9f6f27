#pragma once
// The font names the window layouts ask for ("Times New Roman", "Courier New", "Arial",
// "MS Sans Serif") are mapped to the metric-compatible Liberation fonts, so that text
// takes the room the layouts were designed for.

// Adds the aliases to the font configuration. Safe to call more than once; the canvas
// calls it before its first text, so start-up need not.
void InstallFontAliases();
