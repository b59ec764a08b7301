#pragma once
// What the game asks of the phone itself: local notifications, the store's review and update
// flows, a web view with a message bridge, vibration and opening an address.
#include "engine/event/Event.h"

#include <cstdint>
#include <functional>
#include <string>

namespace svc {

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;
};

struct Notification {
    int id = 0;
    std::string channel;
    std::string title, text;
    double fireTimeUnix = 0;          // first fire time
    double repeatIntervalSeconds = 0;  // 0 = once
};

enum class NotificationStatus { Unavailable, Undetermined, Scheduled, Delivered };

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual NotificationStatus GetStatus(int id) const = 0;
    virtual void Send(const Notification& n) = 0;
};

// A store error code by name; "NoError" on success.
using StoreError = std::string;

class InAppReview {
public:
    virtual ~InAppReview() = default;
    virtual void RequestReviewInfo(std::function<void(const StoreError&)> done) = 0;
    virtual void LaunchReviewFlow(std::function<void(const StoreError&)> done) = 0;
};

struct UpdateInfo {
    bool success = false;
    bool updateAvailable = false;
    StoreError error = "NoError";
};

class InAppUpdate {
public:
    virtual ~InAppUpdate() = default;
    virtual void RequestUpdateInfo(std::function<void(const UpdateInfo&)> done) = 0;
    virtual void StartImmediateUpdate(bool allowAssetPackDeletion, std::function<void(const StoreError&)> done) = 0;
    virtual void CompleteUpdate(std::function<void(const StoreError&)> done) = 0;
};

class WebView {
public:
    virtual ~WebView() = default;
    virtual void WhenInitialized(std::function<void()> done) = 0;
    virtual void LoadHtml(const std::string& html) = 0;
    virtual void PostMessage(const std::string& text) = 0;
    eng::Event<const std::string&> messageEmitted;  // from the page's scripts
};

class Vibration {
public:
    virtual ~Vibration() = default;
    virtual bool HasVibrator() const = 0;
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    virtual void Cancel() = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void OpenURL(const std::string& url) = 0;
};

} // namespace svc
