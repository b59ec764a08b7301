/*
 * Carries out the pet-room operations that touch the currencies or group listeners' writes. The
 * purchases test the price first, then open a batch, change the balance, announce the new total
 * and finally announce the action, so listeners to the action already find the reduced balance in
 * the model.
 */
#include "core/DecorController.h"

#include "core/DataKey.h"
#include "core/MainModel.h"
#include "engine/platform/PrefStore.h"

namespace game {

bool DecorController::BeginTask(const std::string& taskId, std::pair<CareState, int> info, int price, eng::Vec2 position) {
    // A negative price is refused because its negation would be a gain. With 10 stars, prices 0 to
    // 10 pass.
    if (price < 0 || MainModel::totalCoinStar < price) return false;
    // The spend and the task start its care object stores land in one commit.
    eng::PrefStore::Batch batch;
    MainModel::UpdateTotalCoinStar(-price);
    updateTotalStarEvent.Raise(MainModel::totalCoinStar);
    onBeginTaskEvent.Raise(taskId, info.first);
    updateClickPositionPetEvent.Raise(position, std::optional<int>{info.second});
    return true;
}

void DecorController::CompletedTask(const std::string& taskId, int price) {
    eng::PrefStore::Batch batch;
    // The clamp keeps a negative price from taking leaves, though the completion event below still
    // carries the price as given.
    MainModel::UpdateTotalCoinLeaf(std::max(price, 0));
    updateTotalLeafEvent.Raise(MainModel::totalCoinLeaf);
    updateLockInputEvent.Raise(false);
    onCompleteTaskEvent.Raise(taskId, price);
}

bool DecorController::BuyObjectDecor(const std::string& nameDecor, int price) {
    if (price < 0 || MainModel::totalCoinLeaf < price) return false;
    eng::PrefStore::Batch batch;
    MainModel::UpdateTotalCoinLeaf(-price);
    updateTotalLeafEvent.Raise(MainModel::totalCoinLeaf);
    eng::PrefStore::SetInt(DataKey::MAP_OBJECT_DECOR + nameDecor, 1);
    onBuyObjectDecorEvent.Raise(nameDecor);
    return true;
}

bool DecorController::BuyObjectCarePetDecor(const std::string& mainKey, const std::string& nameDecor, int price) {
    if (price < 0 || MainModel::totalCoinLeaf < price) return false;
    eng::PrefStore::Batch batch;
    MainModel::UpdateTotalCoinLeaf(-price);
    updateTotalLeafEvent.Raise(MainModel::totalCoinLeaf);
    eng::PrefStore::SetInt(DataKey::MAP_OBJECT_DECOR + mainKey + nameDecor, 1);
    onBuyObjectCarePetDecorEvent.Raise(nameDecor);
    return true;
}

void DecorController::UnlockMapDecorAtView(const std::string& nameMap) {
    // Nothing is written here directly; the batch groups what the listeners of both events write.
    eng::PrefStore::Batch batch;
    onUnlockMapDecorEvent.Raise(nameMap);
    updateViewMapDecorUiEvent.Raise();
}

void DecorController::ClearAll() { DECOR_CONTROLLER_EVENTS(ENG_HUB_CLEAR) }

} // namespace game
