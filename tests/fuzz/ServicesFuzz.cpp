// The --services file: any text as the scripted answers of the outside services, with the
// stand-ins asked for what they read (remote values, push messages, the update check, ads).
#include "engine/event/MainThread.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "services/standin/Script.h"
#include "services/standin/Services.h"
#include "services/standin/Standins.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (!svc::Script::LoadText(fuzz::Text(data, size))) return 0;
    {
        svc::StandinPushMessaging push;  // reads "push.token" and "push.messages" at once
        svc::StandinRemoteConfig remote;
        remote.Fetch(0, [](bool) {});
        remote.Activate([](bool) {});
        svc::StandinUpdate update;
        update.RequestUpdateInfo([](const svc::UpdateInfo&) {});
        for (int i = 0; i < 3; ++i) eng::Runtime::Step(1.0f / 60.0f);
        const svc::Json values = svc::Script::Next("remote.values", svc::Json::object());
        if (values.is_object())
            for (auto it = values.begin(); it != values.end(); ++it) {
                remote.GetLong(it.key());
                remote.GetBool(it.key());
                remote.GetString(it.key());
            }
        svc::Script::NextText("ads.rewarded.show", "rewarded");
        svc::Script::NextBool("analytics.available", true);
        svc::Script::delayFrames();
    }
    eng::MainThread::Clear();
    eng::Runtime::Reset();
    svc::Script::Reset();
    return 0;
}
