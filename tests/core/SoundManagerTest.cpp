/*
 * Checks SoundManager's static calls together with the player pool of PoolManager that its
 * AudioHelper objects come from. The tests cover the throttling of the coin clip, the return of
 * players to the pool, the single music track and the stored music and sound switches. A play that
 * is skipped returns null. The clips are silent but have known lengths, so waiting a given time
 * decides whether a player should have come back.
 */
#include "core/AudioHelper.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "tests/core/StartupFixture.h"

using namespace eng;
using namespace game;

namespace {

class SoundManagerTest : public test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        Audio::Install(false);
        // Throttling goes by the clip's name: this one has a minimum interval, "jump" has none.
        coin = AudioClips::AddSilent("collect-coin", 0.5);
        jump = AudioClips::AddSilent("jump", 0.5);
        song = AudioClips::AddSilent("song", 5);
        pools = GameObject::Create("Pools")->AddComponent<PoolManager>();
        auto* go = GameObject::Create("Sound");
        sound = go->AddComponent<SoundManager>();
    }
    void TearDown() override {
        StartupTest::TearDown();
        Audio::Shutdown();
    }
    ClipPtr coin, jump, song;
    PoolManager* pools = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, CoinSoundIsThrottledByName) {
    // gap is the time in seconds between two plays of the coin clip. The flat flags choose
    // PlaySound over PlaySound3D, and secondPlays is the expected outcome of the second call.
    struct Case { float gap; bool firstFlat, secondFlat, secondLoops; bool secondPlays; };
    const Case cases[] = {
        {0.05f, true, true, false, false},   // too soon
        {0.12f, true, true, false, true},    // 0.1 s or more apart
        {0.05f, true, false, false, false},  // positional shares the flat play's time
        {0.05f, true, true, true, true},     // a looping play is never skipped
    };
    for (const auto& c : cases) {
        // Longer than both the 0.1 s interval and the 0.5 s clip, so no case can affect the next.
        Seconds(1);  // well apart from the case before
        AudioHelper* a = c.firstFlat ? SoundManager::PlaySound(coin, false, false, false)
                                     : SoundManager::PlaySound3D(coin, 10, false, {0, 0});
        ASSERT_NE(a, nullptr);
        Seconds(c.gap);
        AudioHelper* b = c.secondFlat ? SoundManager::PlaySound(coin, c.secondLoops, false, false)
                                      : SoundManager::PlaySound3D(coin, 10, c.secondLoops, {1, 2});
        EXPECT_EQ(b != nullptr, c.secondPlays) << "gap " << c.gap << " flat " << c.secondFlat << " loop " << c.secondLoops;
        // A looping player does not end by itself and would otherwise keep playing through the
        // later cases.
        if (b && c.secondLoops) b->Stop();
    }
    // A clip without an interval is never skipped.
    EXPECT_NE(SoundManager::PlaySound(jump, false, false, false), nullptr);
    // No time has passed since the line above, and the clip still plays a second time.
    EXPECT_NE(SoundManager::PlaySound(jump, false, false, false), nullptr);
}

TEST_F(SoundManagerTest, LoopingPlayRecordsTimeAndSuppressesAShortOne) {
    // The reverse of the table's last row: a loop is exempt from the interval but still records
    // its time, so a short play 0.05 s later is skipped.
    AudioHelper* loop = SoundManager::PlaySound(coin, true, false, false);
    ASSERT_NE(loop, nullptr);
    Seconds(0.05f);
    EXPECT_EQ(SoundManager::PlaySound(coin, false, false, false), nullptr);
}

TEST_F(SoundManagerTest, PlayersGoBackToThePool) {
    AudioHelper* loop = SoundManager::PlaySound(jump, true, false, false);
    ASSERT_NE(loop, nullptr);
    loop->Stop();  // looping: back at once
    EXPECT_FALSE(loop->gameObject().activeSelf());
    EXPECT_EQ(pools->AudioPool()->CountInactive(), 1u);

    AudioHelper* once = SoundManager::PlaySound(jump, false, false, false);
    EXPECT_EQ(once, loop);  // reused
    EXPECT_EQ(pools->AudioPool()->CountInactive(), 0u);
    // A one-shot is not stopped by hand; its player returns once the 0.5 s clip has run out.
    Seconds(0.8f);  // the clip has ended
    EXPECT_EQ(pools->AudioPool()->CountInactive(), 1u);
}

TEST_F(SoundManagerTest, MusicReplacesTheTrackAndFollowsTheSettings) {
    EXPECT_FLOAT_EQ(SoundManager::GetCurrentMusicVolume(), 1);  // no track
    SoundManager::StopMusic();                                   // nothing to stop
    AudioHelper* first = SoundManager::PlaySound(song, true, true, false);
    // The old track is stopped before a player is taken, so the pool hands out the same object
    // again. A pointer kept from the first call therefore controls the new track. The last
    // argument shows up as ignoreListenerPause.
    AudioHelper* second = SoundManager::PlaySound(song, true, true, true);
    EXPECT_EQ(first, second);  // the old track was stopped and its player came back at once
    EXPECT_EQ(sound->music(), second);
    EXPECT_TRUE(second->source()->isPlaying());
    EXPECT_TRUE(second->source()->ignoreListenerPause);

    SoundManager::MuteMusic(true, true);
    EXPECT_FALSE(SoundManager::IsMusicOn());
    // The fallback of -1 tells a stored 0 from a missing key. The sound switch has to stay at 1
    // when only music is turned off.
    EXPECT_EQ(PrefStore::GetInt(SoundManager::M_KEY_MUSIC, -1), 0);
    EXPECT_EQ(PrefStore::GetInt(SoundManager::M_KEY_SOUND, -1), 1);
    EXPECT_FLOAT_EQ(second->GetVolume(), 0);
    AudioHelper* third = SoundManager::PlaySound(song, true, true, false);
    EXPECT_FLOAT_EQ(third->GetVolume(), 0);  // a new track starts silent with music off
    SoundManager::AdjustVolumeMusic(0.3f);     // ignored while music is off
    EXPECT_FLOAT_EQ(SoundManager::currentMusicVolume(), 1);
    // Volume returns to 1 and not 0.3, because the adjustment made while music was off was not
    // remembered.
    SoundManager::MuteMusic(false, true);
    EXPECT_FLOAT_EQ(third->GetVolume(), 1);

    // Sound effects off leaves the music alone.
    AudioHelper* fx = SoundManager::PlaySound(jump, true, false, false);
    SoundManager::MuteSound(true, false);
    EXPECT_FLOAT_EQ(fx->GetVolume(), 0);
    EXPECT_FLOAT_EQ(third->GetVolume(), 1);
    EXPECT_EQ(PrefStore::GetInt(SoundManager::M_KEY_SOUND, -1), 1);  // temporary: nothing stored
    SoundManager::MuteSound(false, false);                            // back to the stored setting
    EXPECT_FLOAT_EQ(fx->GetVolume(), 1);
}

TEST_F(SoundManagerTest, StoredSettingsCountAsOnOnlyWhenOne) {
    // The stored number must equal 1; other non-zero values such as 2 and -1 count as off.
    // LoadCache is called each time because the switch is read from the store there.
    for (auto [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        PrefStore::SetInt(SoundManager::M_KEY_MUSIC, stored);
        sound->LoadCache();
        EXPECT_EQ(SoundManager::IsMusicOn(), on) << stored;
    }
}

} // namespace
