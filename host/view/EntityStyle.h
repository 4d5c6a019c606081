#pragma once

// Whether an entity shows and in which color, as the drawing says: an entity that is invisible
// or on a layer that is off or frozen does not show; ByLayer takes the layer's color, ByBlock
// the color of the block reference it is drawn for, and index color 7 is drawn light on the
// picture's dark background. Layers are read once per picture.

#include <unordered_map>

#include "host/db/KyCmColor.h"
#include "host/db/KyDbObjectId.h"
#include "host/view/Canvas.h"

class KyDbEntity;

namespace ky::view {

inline constexpr Rgb kDrawingBackground{33, 37, 43};

Rgb indexColor(int index);

class EntityStyle {
 public:
  bool shows(const KyDbEntity& entity);
  // The entity's color when drawn for a reference whose color is `byBlock`; an entity on
  // layer "0" inside a block takes `byLayerZero` for ByLayer, the reference's layer color.
  Rgb colorOf(const KyDbEntity& entity, Rgb byBlock, const Rgb* byLayerZero);

 private:
  struct Layer {
    bool shown = true;
    bool isZero = false;
    Rgb color{255, 255, 255};
  };
  const Layer& layer(KyDbObjectId id);

  std::unordered_map<KyDbObjectId, Layer> m_layers;
};

}  // namespace ky::view
