// Scripted input: any text as an input script, loaded and played out over a few frames.
#include "engine/platform/ScriptedInput.h"
#include "engine/scene/Runtime.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    eng::ScriptedInput::LoadText(fuzz::Text(data, size));
    for (int i = 0; i < 4; ++i) eng::Runtime::Step(1.0f / 60.0f);
    eng::ScriptedInput::Clear();
    eng::Runtime::Reset();
    return 0;
}
