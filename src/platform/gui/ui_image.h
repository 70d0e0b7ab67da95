#pragma once
// A picture of the retained user-interface layer. Until it has a texture it shows its
// placeholder colour (nothing while that is transparent).

#include "gui.h"
#include "ui_element.h"

namespace sw {

class UiImage : public ComponentOf<UiImage, UiElement> {
 public:
  TexturePtr texture;
  // Keeps the texture's proportions, centred in the rectangle; otherwise stretched over it.
  bool preserveAspect = true;
  Vec4 placeholder{0.0f};

 protected:
  bool draw(Gui& gui) override;

 private:
  GuiStyle fill_;
};

}  // namespace sw
