/*
 * Holds the fixed texts, identifiers and hour of the daily notification, and the chain of calls
 * from Awake that schedules it on Android.
 */
#pragma once
// One repeating local notification at 18:00 every day, scheduled only when none is pending.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class NotificationManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(NotificationManager, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<NotificationManager>&) {}

    static constexpr const char* CHANNEL_18H = "notification-18h";
    static constexpr int ID_18H = 1000;
    static constexpr const char* kChannelName = "Channel 18h";
    static constexpr const char* kChannelDescription = "Generic notifications";
    // Android keeps a channel's importance from its first registration, so a new value here does
    // not raise it on devices that already have the channel.
    static constexpr int kChannelImportance = 3;
    static constexpr const char* kTitle = "Plod Plod Ploddlea~";
    static constexpr const char* kText = "Let's play~ Chill like a ploddle!!";
    static constexpr int kFireHour = 18;

    void Awake() override;

    void ScheduleLocal();
    void ScheduleAndroid18H();
    void CreateAndroid18H();
};

} // namespace game
