#include "services/NotificationManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/time/WallClock.h"
#include "services/OutsideServices.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NotificationManager);

void NotificationManager::Awake() {
    eng::DontDestroyOnLoad(&gameObject());
    ScheduleLocal();
}

void NotificationManager::ScheduleLocal() {
    if (eng::Device::IsAndroid()) ScheduleAndroid18H();
}

void NotificationManager::ScheduleAndroid18H() {
    INotifications* n = OutsideServices::notifications;
    if (!n) {
        eng::Log::Warning("NotificationManager - no notification service on this device");
        return;
    }
    const NotificationStatus status = n->GetStatus(ID_18H);
    if (status == NotificationStatus::Unknown || status == NotificationStatus::Unavailable) CreateAndroid18H();
}

void NotificationManager::CreateAndroid18H() {
    INotifications* n = OutsideServices::notifications;
    if (!n) return;
    n->RegisterChannel(NotificationChannel{CHANNEL_18H, kChannelName, kChannelDescription, kChannelImportance});
    // Today at 18:00 local time, even when that has passed: the repeat carries it to tomorrow.
    eng::LocalDate at = eng::WallClock::NowLocal();
    at.hour = kFireHour;
    at.minute = 0;
    at.second = 0;
    LocalNotification note;
    note.title = kTitle;
    note.text = kText;
    note.fireTimeUnix = eng::WallClock::FromLocal(at);
    note.repeatIntervalSeconds = 24 * 3600.0;
    n->Send(note, ID_18H, CHANNEL_18H);
}

} // namespace game
