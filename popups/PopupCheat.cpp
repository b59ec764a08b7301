/*
 * Builds two tester panels in code and applies what they hold to the saved progress, the
 * currencies or the running level. On the first panel an option button picks what to change, step
 * buttons move the number shown in a label, and OK or PLAY parses that label, writes it and leaves
 * through a scene transition. The chosen option index is the shared state: it decides which labels
 * show, which one the steps change and where PLAY leads. The second panel feeds a score to
 * GameController and then finishes the level.
 */
#ifdef GAME_TESTER_BUILD
#include "popups/PopupCheat.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayGame.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "play/hub/GameController.h"
#include "popups/PopupManager.h"
#include "popups/PopupUi.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace game {

namespace {

// Accepts a label only when the whole text is one int. "-25" gives -25, while an empty text,
// "12x", "+5" or a number too large for int gives nullopt, because from_chars must succeed and
// stop exactly at the end.
std::optional<int> ParseInt(const eng::Ref<eng::Text>& t) {
    const std::string s = popui::TextOf(t);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// A signed amount added to a currency, which stops at 0.
int Floored(int current, int delta) { return std::max(delta, -current); }

eng::GameObject* Rect(eng::Transform* parent, const char* name, eng::Vec2 at, eng::Vec2 size, eng::Color color) {
    auto* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->setAnchoredPosition(at);
    rt->setSizeDelta(size);
    go->AddComponent<eng::Image>()->setColor(color);
    return go;
}

eng::Text* Label(eng::Transform* parent, const char* name, eng::Vec2 at, const std::string& text) {
    auto* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->setAnchoredPosition(at);
    rt->setSizeDelta({300, 60});
    auto* t = go->AddComponent<eng::Text>();
    t->setText(text);
    t->setFontSize(32);
    t->setColor({1, 1, 1, 1});
    t->m_Alignment = eng::TextAnchor::MiddleCenter;
    return t;
}

eng::Button* Btn(eng::Transform* parent, const char* name, eng::Vec2 at, const std::string& text) {
    auto* go = Rect(parent, name, at, {180, 70}, {0.2f, 0.6f, 0.4f, 1});
    Label(&go->transform(), "label", {0, 0}, text);
    return go->AddComponent<eng::Button>();
}

} // namespace

// The code below tests only the keys, 0 to 6, as the list of valid options. A new option needs an
// entry here as well as a case in SetData.
const std::map<int, std::vector<std::string>> PopupCheat::M_DICT_DATA_KEYS = {
    {0, {"world-level", "map-level"}}, {1, {"run-map-level"}}, {2, {"fly-map-level"}}, {3, {"spin-quantity"}},
    {4, {"user-coin-leaf"}}, {5, {"user-coin-star"}}, {6, {"user-ads-token"}}};

// An unknown index leaves the earlier choice standing. Option 0 needs two numbers and shows the
// level and world labels; the other options share the single value label.
void PopupCheat::OnSelectOption(int value) {
    if (!M_DICT_DATA_KEYS.count(value)) return;
    m_chooseIndex = value;
    popui::Show(m_objectValue, value != 0);
    for (auto& o : m_objectMainLevels) popui::Show(o, value == 0);
}

// Parses before it writes, so a label that fails to parse changes nothing. Both numbers of option
// 0 must be valid for either to be used.
bool PopupCheat::SetData() {
    if (!M_DICT_DATA_KEYS.count(m_chooseIndex)) return false;
    ConfigLoader* cl = ConfigLoader::instance.get();
    // Groups the writes of the chosen option into one commit, made when this function returns.
    eng::PrefStore::Batch batch;
    if (m_chooseIndex == 0) {
        auto level = ParseInt(m_inputLevel), world = ParseInt(m_inputWorld);
        if (!level || !world || !cl) return false;
        cl->CheatLevel(std::abs(*level), std::abs(*world));
        return true;
    }
    auto v = ParseInt(m_inputValue);
    if (!v) return false;
    switch (m_chooseIndex) {
    // Level numbers drop their sign, so -3 sets level 3. The currencies below keep it, since there
    // a negative number takes away.
    case 1: if (cl) cl->setRunMapLevel(std::abs(*v)); break;
    case 2: if (cl) cl->setFlyMapLevel(std::abs(*v)); break;
    case 3: MainModel::UpdateSpin(*v); break;
    // The label is an amount to add, not a new total. With 30 owned and -100 entered, Floored
    // gives -30 and the total ends at 0; with 50 entered it gives 50 and the total is 80.
    case 4: MainModel::UpdateTotalCoinLeaf(Floored(MainModel::totalCoinLeaf, *v)); break;
    case 5: MainModel::UpdateTotalCoinStar(Floored(MainModel::totalCoinStar, *v)); break;
    case 6: MainModel::UpdateTotalAdsToken(Floored(MainModel::totalAdsToken, *v)); break;
    }
    return true;
}

void PopupCheat::OkOnclick() {
    // The result is not used: the panel closes and Home opens even when the label did not parse.
    SetData();
    popui::Show(&gameObject(), false);
    MainController::DoSceneTrasition(false, [] { MainController::OpenScene(SceneType::Home); });
}

void PopupCheat::PlayOnclick() {
    SetData();
    popui::Show(&gameObject(), false);
    // Copied so that the transition's callback does not depend on the panel, which is already
    // hidden.
    const int option = m_chooseIndex;
    MainController::DoSceneTrasition(false, [option] {
        ConfigLoader* cl = ConfigLoader::instance.get();
        // Spins and currencies (3 to 6) have no level to play, so they lead to Home, as does a
        // missing config.
        if (!cl || option >= 3) return MainController::OpenScene(SceneType::Home);
        // The levels are read back from the config that SetData has just written. After a failed
        // parse this plays the level stored before.
        if (option == 0) return LevelStarts::PlayGame(cl->worldLevel(), cl->mapLevel(), PlayMode::Normal, [] {}, "");
        LevelStarts::PlayMegaMode(option == 1 ? cl->runMapLevel() : cl->flyMapLevel(), option == 1 ? PlayMode::Run : PlayMode::Fly);
    });
}

void PopupCheat::CloseOnlick() { popui::Show(&gameObject(), false); }

void PopupCheatLeaderBoard::OkOnclick() {
    auto coin = ParseInt(m_inputCoin), monster = ParseInt(m_inputMonster), stars = ParseInt(m_inputStars);
    // All three numbers must parse before any is applied, so the score is never half set.
    if (!coin || !monster || !stars) return;
    GameController::UpdateCoinLeaderBoard(*coin);
    GameController::UpdatePointMonster(*monster);
    // Keeps the stars within 0 to 3: an entry of 7 counts as 3 and -2 as 0.
    GameController::UpdatePointStars(std::clamp(*stars, 0, 3));
    popui::Show(&gameObject(), false);
    // Comes last, after the three score updates, so that the level finishes with them in place.
    GameController::Finish({0, 0, 0}, {0, 0, 0});
}

void PopupCheatLeaderBoard::CloseOnlick() { popui::Show(&gameObject(), false); }

void PopupCheat::Build(PopupManager& m) {
    eng::Transform* root = &m.transform();
    // The cheat panel: option buttons, the value (stepped by buttons, no keyboard needed) and actions.
    auto* panel = Rect(root, "cheat", {0, 0}, {900, 700}, {0.1f, 0.12f, 0.18f, 0.95f});
    // The listeners below capture this raw pointer. Their buttons are children of the same panel
    // as the component.
    auto* cheat = panel->AddComponent<PopupCheat>();
    eng::Transform* p = &panel->transform();
    cheat->m_inputValue = Label(p, "value", {0, 120}, "0");
    cheat->m_objectValue = &cheat->m_inputValue->gameObject();
    cheat->m_inputLevel = Label(p, "level", {-150, 120}, "0");
    cheat->m_inputWorld = Label(p, "world", {150, 120}, "0");
    cheat->m_objectMainLevels = {eng::Ref<eng::GameObject>(&cheat->m_inputLevel->gameObject()),
                                 eng::Ref<eng::GameObject>(&cheat->m_inputWorld->gameObject())};
    const char* names[] = {"LEVEL", "RUN", "FLY", "SPIN", "LEAF", "STAR", "TOKEN"};
    for (int i = 0; i < 7; ++i) {
        // Seven buttons spaced 120 apart and centred: index 0 lies at -360, index 3 at 0 and index
        // 6 at 360. The index is also the option number, so the order of the names must match the
        // keys.
        auto* b = Btn(p, names[i], {-360.0f + 120 * i, 280}, names[i]);
        b->onClick.Add([cheat, i] { cheat->OnSelectOption(i); });
    }
    for (int step : {-100, -10, -1, 1, 10, 100}) {
        // The nested choice turns a step into a column from 0 to 5: -100 lands at -300, -1 at -60,
        // 1 at 60 and 100 at 300.
        auto* b = Btn(p, "step", {-300.0f + 120 * (step < 0 ? (step == -100 ? 0 : step == -10 ? 1 : 2) : (step == 1 ? 3 : step == 10 ? 4 : 5)), 0},
                      (step > 0 ? "+" : "") + std::to_string(step));
        b->onClick.Add([cheat, step] {
            // The target label is looked up on each press, since the option may have changed since
            // the last one. For option 0 the steps move the level label.
            eng::Text* t = cheat->m_chooseIndex == 0 ? cheat->m_inputLevel.get() : cheat->m_inputValue.get();
            if (t) t->setText(std::to_string(std::atoi(t->text().c_str()) + step));
        });
    }
    Btn(p, "ok", {-220, -250}, "OK")->onClick.Add([cheat] { cheat->OkOnclick(); });
    Btn(p, "play", {0, -250}, "PLAY")->onClick.Add([cheat] { cheat->PlayOnclick(); });
    Btn(p, "close", {220, -250}, "CLOSE")->onClick.Add([cheat] { cheat->CloseOnlick(); });
    // Hidden only once all references are set. Showing it later runs OnEnable, which lays out the
    // labels for the current option.
    panel->SetActive(false);
    m.m_cheat = panel;

    auto* board = Rect(root, "cheat-leaderboard", {0, 0}, {700, 500}, {0.1f, 0.12f, 0.18f, 0.95f});
    auto* lb = board->AddComponent<PopupCheatLeaderBoard>();
    lb->m_inputCoin = Label(&board->transform(), "coin", {-200, 100}, "0");
    lb->m_inputMonster = Label(&board->transform(), "monster", {0, 100}, "0");
    lb->m_inputStars = Label(&board->transform(), "stars", {200, 100}, "3");
    Btn(&board->transform(), "ok", {-120, -150}, "OK")->onClick.Add([lb] { lb->OkOnclick(); });
    Btn(&board->transform(), "close", {120, -150}, "CLOSE")->onClick.Add([lb] { lb->CloseOnlick(); });
    board->SetActive(false);
    m.m_cheatLeaderBoard = board;

    // Invisible tap areas along the top edge: left, centre, right (the centre also counts the
    // leaderboard sequence).
    const float xs[] = {-400, 0, 400};
    for (int i = 0; i < 3; ++i) {
        // Alpha 0 makes the area invisible while it still carries an image and a button.
        auto* area = Rect(root, "cheat-tap", {xs[i], 880}, {200, 150}, {0, 0, 0, 0});
        auto* b = area->AddComponent<eng::Button>();
        PopupManager* mp = &m;
        if (i == 0) b->onClick.Add([mp] { mp->CheatLeftOnclick(); });
        if (i == 1) b->onClick.Add([mp] { mp->CheatCenterOnclick(); mp->CheatLeaderBoardCenterOnClick(); });
        if (i == 2) b->onClick.Add([mp] { mp->CheatRightOnclick(); });
        m.m_cheatButtons.emplace_back(area);
    }
}

ENGINE_REGISTER(PopupCheat)
ENGINE_REGISTER(PopupCheatLeaderBoard)
} // namespace game
#endif
