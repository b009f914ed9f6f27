#pragma once
// The landing spot: while a brick falls, the cells where it would come to rest if it
// were dropped now are outlined on the board. It is a sprite of the board panel that
// lies beneath the falling bricks, so the board's own frame loop draws and erases it;
// it only ever covers empty cells, and it takes no clicks. It is on the board exactly
// while the ShowLandingSpot setting is on: off, it is hidden and costs nothing.
#include <array>
#include <optional>

#include "gfx/Sprite.h"
#include "platform/Types.h"

class TGameForm;

// Where the falling brick of Form would rest if dropped now: the column its sideways
// travel is heading for (as far as the way is free) and the lowest row it can fall to
// from there, in cells of its frame's top-left corner. Nothing when no brick falls or
// it is wedged where it stands.
std::optional<TPoint> LandingPlace(const TGameForm& Form);

class TLandingSpot : public TSprite {
 public:
  explicit TLandingSpot(TGameForm& Form);

  // Follows the falling brick: placed at its landing place in its shape, or blank.
  void Follow();
  // Shows nothing until the next brick falls.
  void ShowBlank();

 private:
  TGameForm& FForm;
  int FShownType = -1, FShownFrame = -1;

  void ShowShape(int Type, int Frame);
};
