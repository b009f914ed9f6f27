#pragma once
// Every group of resources the generator makes, one function per file.
#include <string>

#include "ArtOutput.h"

namespace art {

void DrawBricks(TOutput& Out);         // SpriteBrickType0..6, SmallType1..8 (Bricks.cpp)
void DrawBrickSymbols(TOutput& Out);  // BrickSymbol0..6 (Symbols.cpp)
void DrawBoard(TOutput& Out);          // GAMEBKG, ZapSprite1 (Board.cpp)
void DrawMainWindow(TOutput& Out);     // MAINBKG and the start-menu highlights (MainWindow.cpp)
void DrawMainSprites(TOutput& Out);    // LevelMark, the gauges, the sparkles (MainSprites.cpp)
void DrawTextScreens(TOutput& Out);    // SHOWBKG and the typer's sparkles (TextScreens.cpp)
void DrawSplash(TOutput& Out);         // SPLASHBKG (Splash.cpp)
void DrawCursors(TOutput& Out);        // the six cursors (CursorArt.cpp)
void MakeSounds(TOutput& Out);         // the five sound effects (Sounds.cpp)
void DrawIcons(TOutput& Out);          // program icons and the rotation glyphs (Icons.cpp)
// The sizes the program icon is drawn at, in pixels.
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The master palette from the colours of everything drawn (MasterPalette.cpp).
void WriteMasterPalette(const TOutput& Out, const std::string& Path);

// Checks, after the bricks were written, that their pictures read back from the files
// give exactly the brick shapes; throws otherwise (Bricks.cpp).
void CheckBrickShapes(const TOutput& Out);

}  // namespace art
