/*
 * Makes sure, on Android, that the daily notification is scheduled. Awake asks for the status of
 * the fixed identifier, and only an undetermined or unavailable one leads to registering the
 * channel and sending a new notification.
 */
#include "services/NotificationManager.h"

#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/time/WallClock.h"
#include "services/standin/Services.h"

namespace game {


void NotificationManager::Awake() {
    eng::DontDestroyOnLoad(&gameObject());
    ScheduleLocal();
}

void NotificationManager::ScheduleLocal() {
    if (eng::Device::IsAndroid()) ScheduleAndroid18H();
}

void NotificationManager::ScheduleAndroid18H() {
    const svc::NotificationStatus status = svc::Services::notifications().GetStatus(ID_18H);
    if (status == svc::NotificationStatus::Undetermined || status == svc::NotificationStatus::Unavailable) CreateAndroid18H();
}

void NotificationManager::CreateAndroid18H() {
    svc::LocalNotifications& n = svc::Services::notifications();
    // Android 8 and later drop a notification whose channel does not exist, so registration comes
    // before Send.
    n.RegisterChannel(svc::NotificationChannel{CHANNEL_18H, kChannelName, kChannelDescription, kChannelImportance});
    // Today at 18:00 local time, even when that has passed: the repeat carries it to tomorrow.
    eng::LocalDate at = eng::WallClock::NowLocal();
    // A launch at 09:20:45 gives a fire time of 18:00:00 the same day.
    at.hour = kFireHour;
    at.minute = 0;
    at.second = 0;
    svc::Notification note;
    // The same identifier GetStatus asks about, which is how a later launch finds this
    // notification.
    note.id = ID_18H;
    note.channel = CHANNEL_18H;
    note.title = kTitle;
    note.text = kText;
    note.fireTimeUnix = eng::WallClock::FromLocal(at);
    note.repeatIntervalSeconds = 24 * 3600.0;
    n.Send(note);
}

ENGINE_REGISTER(NotificationManager)
} // namespace game
