#include "engine/render/DrawList.h"

namespace eng {
DrawList& DrawList::World() {
    static DrawList l;
    return l;
}
DrawList& DrawList::Screen() {
    static DrawList l;
    return l;
}
} // namespace eng
