#include "engine_ext/wrapText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Label.h"

void wrapText(engine::Label* label, const engine::Size& box) {
  if (!label) return;
  const float width = label->getContentSize().width;
  // An empty text measures 0 wide: dividing by it would give infinity, and
  // its conversion to a whole size would be undefined.
  if (!(width > 0)) return;
  const float size = label->getSystemFontSize();
  const float fitted = std::max(1.0f, std::trunc(box.width / width * size));
  if (fitted < size) label->setSystemFontSize(fitted);
}
