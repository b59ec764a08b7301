#pragma once
// The cull pass's side of the renderer registry (internal to engine/render).
#include "engine/render/Renderer.h"

#include <vector>

namespace eng::render_detail {

// The candidates of a cull pass (see RendererRegistry::Candidates) as plain pointers: an entry of
// a renderer disabled or freed while the pass runs reads as null from then on.
const std::vector<Renderer*>& PassCandidates(const Bounds& worldView);
// Ends the pass: the candidates left visible are candidates of the next one.
void EndPass();

} // namespace eng::render_detail
