/*
 * Builds and animates a row of level nodes. showProgressLevelEvent leads to OnShow, which
 * activates m_content, lets Init fill the row and then runs DoEffect. Init reports failure by
 * hiding m_content again, and DoEffect takes that as its sign to do nothing, so the three steps
 * must keep this order. Separately, the first move or jump input starts a delayed fade of m_canvas
 * that ends by hiding m_content.
 */
#include "scene/hud/LevelProgressUI.h"

#include "core/ConfigLoader.h"
#include "core/MainModel.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "play/hub/GameController.h"
#include "scene/hud/HudText.h"
#include "play/ball/InputController.h"

#include <algorithm>

namespace game {


void LevelProgressUI::DeclareFields(eng::FieldSet<LevelProgressUI>& f) {
    ENGINE_FIELDS(f, m_content, m_canvas, m_endPos, m_bossAvatar, m_spritesYellow, m_spritesGreen);
}

// The handlers hold a bare this, so m_subs must drop them before the component goes, which
// OnDestroy does.
void LevelProgressUI::Awake() {
    m_subs.Add(GameController::showProgressLevelEvent, [this] { OnShow(); });
    for (auto* e : {&InputController::leftAction, &InputController::rightAction, &InputController::jumpAction}) m_subs.Add(*e, [this] { OnInput(); });
}

void LevelProgressUI::OnDestroy() {
    m_subs.Clear();
    effect_.Kill();
    fade_.Kill();
}

void LevelProgressUI::OnShow() {
    hud::Show(m_content.get(), true);
    Init();
    DoEffect();
}

void LevelProgressUI::Init() {
    ConfigLoader* config = ConfigLoader::instance.get();
    eng::GameObject* content = m_content.get();
    if (!config || !content || !MainModel::gameInfo) {
        hud::Show(content, false);
        return;
    }
    const int worlds = static_cast<int>(config->config.worlds.size());
    int w = MainModel::gameInfo->world;
    // In C++ % keeps the sign of its left side, so the sum and the second % bring negatives into
    // range: with 5 worlds, 7 becomes 2 and -1 becomes -1 + 5 = 4.
    if (worlds > 0) w = ((w % worlds) + worlds) % worlds;
    const int l = MainModel::gameInfo->level;
    auto next = config->GetNextBossLevel(w, l);
    auto begin = config->GetBeginLevelProgress(w, l);
    // Past this point worlds is above zero, which the indexing and the % in the walk below rely
    // on.
    if (!next || !begin || worlds == 0) {
        hud::Show(content, false);
        return;
    }
    if (const LevelConfig* boss = config->GetLevel(next->world, next->level, PlayMode::Normal)) {
        const PictureName* avatar = config->FindBossAvatar(ConfigLoader::GetBossName(boss->levelPath));
        bossAvatar = avatar ? *avatar : "";
    }

    eng::Transform* holder = content->transform().Find("nodes");
    // Gives null when "nodes" or the named template is missing; the walk then still records the
    // node but clones nothing.
    auto tpl = [holder](const char* name) -> eng::GameObject* {
        eng::Transform* t = holder ? holder->Find(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    };
    auto sprite = [](const std::vector<std::string>& set, int type) { return type < static_cast<int>(set.size()) ? set[type] : std::string(); };

    nodes.clear();
    bool passedCurrent = false;
    int world = begin->world, level = begin->level;
    // Each pass covers one world, and the bound ends the walk even if the boss is never met: with
    // 3 worlds, after 3000 passes.
    for (int pass = 0; pass < kMaxWorldPasses * worlds; ++pass) {
        const auto& levels = config->config.worlds[world].levels;
        bool stop = false;
        for (; level < static_cast<int>(levels.size()); ++level) {
            const std::string& path = levels[level].levelPath;
            const char* name = "node-normal";
            int type = 1;
            if (ConfigLoader::IsBonusLevel(path)) name = "node-bonus", type = 0;
            else if (ConfigLoader::IsSkinLevel(path)) name = "node-skin", type = 0;
            const bool current = world == w && level == l;
            // passedCurrent is still false when the current level is built, so its icon shows too.
            // With levels 3 to 8 in the row and 5 current, 3 and 4 are green with an icon, 5 is
            // yellow with an icon, and 6 to 8 have the icon hidden.
            Node node{"node-" + path, !passedCurrent, sprite(current ? m_spritesYellow : m_spritesGreen, type)};
            if (current) passedCurrent = true;
            if (eng::GameObject* t = tpl(name)) {
                eng::GameObject* copy = eng::Templates::Clone(t, {.parent = holder});
                if (copy) {
                    copy->setName(node.name);
                    copy->SetActive(true);
                    if (eng::Transform* icon = copy->transform().Find("icon")) {
                        icon->gameObject().SetActive(node.iconShown);
                        // Without pictures a node's look is a colour ("#RRGGBB").
                        eng::Color look;
                        if (auto* img = icon->gameObject().GetComponent<eng::Image>(); img && eng::Color::FromHex(node.sprite.c_str(), look))
                            img->setColor(look);
                    }
                }
            }
            nodes.push_back(node);
            // Tested after push_back, so the boss level is itself the last node.
            if (world == next->world && level == next->level) {
                stop = true;
                break;
            }
        }
        if (stop) break;
        world = (world + 1) % worlds;
        // begin->level applies to the first world walked; the following ones start at their first
        // level.
        level = 0;
    }
    if (holder)
        if (auto* rt = holder->gameObject().GetComponent<eng::RectTransform>()) {
            // The fit comes first, so that the rebuild works with the final spacing and width.
            FitNodes(*rt);
            eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        }
}

// A long way to the boss would run the row of nodes past its panel and under the boss's badge:
// the row shrinks to the width of "nodes" instead (the spacing first, then the nodes themselves).
void LevelProgressUI::FitNodes(eng::RectTransform& row) {
    auto* layout = row.gameObject().GetComponent<eng::HorizontalLayoutGroup>();
    if (!layout) return;
    // Taken once, because the lines below overwrite both values and a later call would otherwise
    // measure an already shrunk row.
    if (!m_rowWidth) m_rowWidth = row.sizeDelta().x, m_rowSpacing = layout->m_Spacing;
    int count = 0;
    float nodeWidth = 0;
    for (eng::Transform* child : row.transform().children())
        if (child->gameObject().activeSelf())
            if (auto* rt = child->gameObject().GetComponent<eng::RectTransform>()) {
                ++count;
                nodeWidth = std::max(nodeWidth, rt->sizeDelta().x);
            }
    float spacing = *m_rowSpacing, scale = 1;
    if (count > 1 && count * nodeWidth + (count - 1) * spacing > *m_rowWidth) {
        // Take a row width of 600, a spacing of 20 and nodes of 50. Ten nodes need 680, so the
        // spacing drops to 100 / 9, about 11, and scale stays 1. Twelve nodes leave no room for
        // gaps, so the spacing is held at 6, 666 is needed and scale becomes about 0.9.
        spacing = std::max(kMinNodeSpacing, (*m_rowWidth - count * nodeWidth) / static_cast<float>(count - 1));
        const float needed = count * nodeWidth + (count - 1) * spacing;
        if (needed > *m_rowWidth) scale = *m_rowWidth / needed;
    }
    layout->m_Spacing = spacing;
    row.transform().setLocalScale({scale, scale, 1});
    // The size is in units before scaling, so dividing by scale keeps the drawn width at
    // m_rowWidth.
    row.setSizeDelta({*m_rowWidth / scale, row.sizeDelta().y});
}

void LevelProgressUI::SetAlpha(float a) {
    if (eng::GameObject* c = m_canvas.get())
        if (auto* g = c->GetComponent<eng::CanvasGroup>()) g->setAlpha(a);
}

void LevelProgressUI::DoEffect() {
    eng::GameObject* content = m_content.get();
    if (!content || !content->activeSelf()) return;
    SetAlpha(1);
    content->transform().setLocalScale({0, 0, 0});
    content->transform().setLocalPosition({0, 0, 0});
    float endY = m_endPos.get() ? m_endPos->transform().localPosition().y : 0;
    // An earlier entrance must stop first, or two sequences would drive the same transform.
    effect_.Kill();
    effect_ = eng::Tweens::NewSequence();
    effect_.SetTarget(content);
    effect_.Append(eng::DOScale(content->transform(), {1, 1, 1}, 0.25f));
    effect_.AppendInterval(1.0f);
    effect_.Append(eng::DOLocalMoveY(content->transform(), endY, 0.5f));
}

void LevelProgressUI::OnInput() {
    // Later inputs must not restart the three-second wait, so the first one latches m_stop.
    if (m_stop) return;
    m_stop = true;
    // The tween callbacks can outlive this component, so they reach it through a Ref and check it
    // each time.
    eng::Ref<LevelProgressUI> self = this;
    fade_ = eng::Tweens::NewSequence();
    fade_.SetTarget(&gameObject());
    fade_.AppendInterval(3.0f);
    fade_.Append(eng::Tweens::Float(1, 0, 0.25f, [self](float a) {
        if (LevelProgressUI* s = self.get()) s->SetAlpha(a);
    }));
    fade_.AppendCallback([self] {
        if (LevelProgressUI* s = self.get()) hud::Show(s->m_content.get(), false);
    });
}

ENGINE_REGISTER(LevelProgressUI)
} // namespace game
