#include "engine/ui/outline.h"

#include "engine/ui/rect_transform.h"

namespace eng {

// The Text on the object reads its outline from the RectTransform, so drawing
// never searches the component list.
void Outline::OnAttached() {
    if (transform()->IsRect()) static_cast<RectTransform*>(transform())->m_outline = this;
}

void Outline::OnDetaching() {
    if (!transform()->IsRect()) return;
    auto* rt = static_cast<RectTransform*>(transform());
    if (rt->m_outline == this) rt->m_outline = nullptr;
}

}  // namespace eng
