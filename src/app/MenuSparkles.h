#pragma once
// The start menu's sparkles: small twinkling sprites made from three templates at free
// spots of the main window's frame panel, each living for one animation.
#include <array>

class TComponent;
class TGfxPanel;
class TObject;
class TSprite;

// The tag of the controls new sparkles keep away from: the three start-menu images,
// the sparkle templates and every sparkle.
constexpr int SparkleTag = 543;

class TMenuSparkles {
 public:
  // Sparkles are owned by Owner and shown on Panel; Templates give their pictures.
  TMenuSparkles(TComponent* Owner, TGfxPanel* Panel, const std::array<TSprite*, 3>& Templates)
      : FOwner(Owner), FPanel(Panel), FTemplates(Templates) {}
  // The same with the blue, red and purple templates placed on Panel, out of sight.
  TMenuSparkles(TComponent* Owner, TGfxPanel* Panel) : TMenuSparkles(Owner, Panel, PlaceTemplates(Owner, Panel)) {}
  // One new sparkle at a free spot (none when the panel is too crowded).
  void Make();
  // No control tagged SparkleTag on the panel meets (or touches) the square.
  bool SpotFree(int Left, int Top, int Width, int Height) const;
  // A sparkle's animation has ended: it goes.
  static void Finished(TObject* Sender);

 private:
  static std::array<TSprite*, 3> PlaceTemplates(TComponent* Owner, TGfxPanel* Panel);

  TComponent* FOwner;
  TGfxPanel* FPanel;
  std::array<TSprite*, 3> FTemplates;
};
