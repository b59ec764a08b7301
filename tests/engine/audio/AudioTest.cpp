/*
 * Checks sound playback, music fades, clip loading and the WAV reader, mostly without a sound
 * device. The fixture installs a null backend whose voices advance with the test's frames: playing
 * a source opens a voice, the test steps virtual time, then reads back position, gain and voice
 * count. WAV bytes are made in memory, written to temporary folders, and read both whole and by
 * their headers. Audio, music and the clip library are shared by the whole process, so the fixture
 * sets pause and volumes before a test and shuts audio down after it.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>

using namespace eng;

namespace {

// Offers a listener and three silent clips: beep is short enough to run out within a test, while
// song and other last longer than the tests that play them.
class AudioTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Install(false);
        // Put in place before anything plays, so voice ids start at 1 in a test; some tests below
        // read gains by those ids.
        Audio::UseBackend(MakeNullAudioBackend());
        // Pause and volume are static and would otherwise carry over from an earlier test.
        AudioListener::setPause(false);
        AudioListener::setVolume(1);
        Music::SetVolume(1);
        beep = AudioClips::AddSilent("test-beep", 0.5);
        song = AudioClips::AddSilent("test-song", 4.0);
        other = AudioClips::AddSilent("test-other", 4.0);
        auto* l = GameObject::Create("listener");
        l->AddComponent<AudioListener>();
        listener = l;
    }
    // Music stops first, while the backend that holds its voices still exists.
    void TearDown() override {
        Music::Stop();
        Audio::Shutdown();
        EngineTest::TearDown();
    }
    // Leaves the source stopped, so that a test can set loop, blend or distances before Play.
    AudioSource* Source(Vec2 at, ClipPtr clip) {
        auto* go = GameObject::Create("source");
        go->transform().setPosition(Vec3(at));
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(clip);
        return s;
    }
    ClipPtr beep, song, other;
    GameObject* listener = nullptr;
};

TEST_F(AudioTest, AClipPlaysOnTheVirtualClockAndEndsByItself) {
    auto* s = Source({0, 0}, beep);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.25f);
    // Time moves in whole frames, hence the tolerance.
    EXPECT_NEAR(s->time(), 0.25, 0.02);
    // 0.25 + 0.3 passes the clip's 0.5 s, so it ends without a Stop and its voice is given back.
    Seconds(0.3f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::backend().VoiceCount(), 0);

    s->loop = true;
    s->Play();
    // 1.2 s on a 0.5 s clip is two full turns and about 0.2 s; the time reported starts over with
    // each turn and stays below the clip's length.
    Seconds(1.2f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.5);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    // The plays above are already in the count, so the difference is checked.
    unsigned before = s->playCount();
    s->Play();
    EXPECT_EQ(s->playCount(), before + 1);
    s->Stop();

    auto* none = Source({0, 0}, nullptr);
    none->Play();  // no clip: nothing plays, nothing breaks
    EXPECT_FALSE(none->isPlaying());
}

TEST_F(AudioTest, PositionalSoundsFallOffWithDistanceFromTheListener) {
    struct Case { float x; float blend; float want; };
    // want is the expected gain before volume. Between distances 1 and 10 it falls in a straight
    // line: at 5.5 it is 1 - 4.5 / 9 = 0.5. The blend mixes that with full gain, so 0 ignores
    // distance, and 0.5 at 5.5 gives 0.5 * 1 + 0.5 * 0.5 = 0.75.
    const Case cases[] = {{0.5f, 1, 1}, {1, 1, 1}, {5.5f, 1, 0.5f}, {10, 1, 0}, {20, 1, 0}, {20, 0, 1}, {5.5f, 0.5f, 0.75f}};
    for (auto& c : cases) {
        auto* s = Source({c.x, 0}, beep);
        s->spatialBlend = c.blend;
        s->minDistance = 1;
        s->maxDistance = 10;
        s->volume = 0.8f;
        s->Play();
        // Ids are handed out from 1 in the order of Play, and the pointer difference is the case's
        // index, so case i has voice i + 1. An extra Play before or inside this loop would shift
        // them.
        EXPECT_NEAR(Audio::backend().Gain(1 + &c - cases), 0.8f * c.want, 1e-4) << c.x << " " << c.blend;
        EXPECT_NEAR(s->EffectiveGain(), 0.8f * c.want, 1e-4);
    }
    // The listener moves: the gain follows on the next frame.
    auto* s = Source({10, 0}, beep);
    s->spatialBlend = 1;
    s->minDistance = 1;
    s->maxDistance = 10;
    s->loop = true;
    s->Play();
    // The distance drops from 10, where the gain is 0, to 1, where it is full.
    listener->transform().setPosition(Vec3(9, 0));
    Frames(1);
    EXPECT_NEAR(s->EffectiveGain(), 1, 1e-4);
    s->mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(s->EffectiveGain(), 0);
}

TEST_F(AudioTest, ListenerPauseHoldsSourcesExceptThoseThatIgnoreIt) {
    auto* held = Source({0, 0}, beep);
    auto* free = Source({0, 0}, beep);
    free->ignoreListenerPause = true;
    held->Play();
    free->Play();
    AudioListener::setPause(true);
    Seconds(0.3f);
    EXPECT_TRUE(held->isPlaying());  // held, not ended
    // The held clock barely moves; the small allowance covers the moment of pausing.
    EXPECT_LT(held->time(), 0.05);
    EXPECT_NEAR(free->time(), 0.3, 0.03);
    AudioListener::setPause(false);
    // free has now had 0.6 s and is past the clip's 0.5, while held has had about 0.3 and goes on.
    Seconds(0.3f);
    EXPECT_TRUE(held->isPlaying());
    EXPECT_FALSE(free->isPlaying());

    // A source's own pause reads differently from the listener's: isPlaying turns false here but
    // stayed true above.
    held->Pause();
    EXPECT_FALSE(held->isPlaying());
    double t = held->time();
    Seconds(0.2f);
    // Exact equality: no time at all passes for a paused source.
    EXPECT_DOUBLE_EQ(held->time(), t);
    held->UnPause();
    EXPECT_TRUE(held->isPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingTheObjectStopsItsSound) {
    auto* a = Source({0, 0}, song);
    auto* b = Source({0, 0}, song);
    a->Play();
    b->Play();
    EXPECT_EQ(Audio::backend().VoiceCount(), 2);
    // Deactivating keeps the object and Destroy removes it, and both must give the voice back
    // although the 4 s clip is far from its end.
    a->gameObject().SetActive(false);
    Destroy(&b->gameObject());
    Frames(1);
    EXPECT_EQ(Audio::backend().VoiceCount(), 0);
}

TEST_F(AudioTest, MusicCrossFadesOnUnscaledTime) {
    Music::Play(song);
    EXPECT_EQ(Music::current(), song);
    EXPECT_EQ(Audio::backend().VoiceCount(), 1);
    Music::Play(song, 1.0f);  // the same track: left alone
    EXPECT_EQ(Audio::backend().VoiceCount(), 1);

    Time::setTimeScale(0);  // the game is paused; the fade goes on
    Music::Play(other, 1.0f);
    // The incoming track is current at once, while the outgoing one still holds a voice.
    EXPECT_EQ(Music::current(), other);
    Seconds(0.5f);
    EXPECT_EQ(Audio::backend().VoiceCount(), 2);
    std::vector<float> gains;
    // song was played first and other second, so they have voices 1 and 2. Halfway through the 1 s
    // fade both stand near 0.5.
    for (VoiceId v = 1; v <= 2; ++v) gains.push_back(Audio::backend().Gain(v));
    EXPECT_NEAR(gains[0], 0.5f, 0.05f);
    EXPECT_NEAR(gains[1], 0.5f, 0.05f);
    // 1.1 s after the start the fade is over: the old voice is gone and the new one has full gain.
    Seconds(0.6f);
    EXPECT_EQ(Audio::backend().VoiceCount(), 1);
    EXPECT_NEAR(Audio::backend().Gain(2), 1.0f, 1e-4);
    // The volume reaches the playing voice directly, with no frame in between.
    Music::SetVolume(0.25f);
    EXPECT_NEAR(Audio::backend().Gain(2), 0.25f, 1e-4);

    Music::Stop(0.5f);
    // This is false as soon as the fade-out is asked for; the voice count is checked once the 0.5
    // s have passed.
    EXPECT_FALSE(Music::playing());
    Seconds(0.6f);
    EXPECT_EQ(Audio::backend().VoiceCount(), 0);
    Music::Stop();  // nothing playing: harmless
    Music::Play(nullptr);
    EXPECT_TRUE(log.Contains("no clip"));
}

// Smallest context for reading fields: it finds no objects, runs deferred work at once, and keeps
// the reported problems so that a test can check there were none.
struct Context : FieldContext {
    GameObject* Resolve(const std::string&) override { return nullptr; }
    void Defer(std::function<void()> fn) override { fn(); }
    void Report(const std::string& path, const std::string& problem) override { reports.push_back(path + ": " + problem); }
    std::vector<std::string> reports;
};

TEST_F(AudioTest, AuthoredClipFieldsResolveByName) {
    // A source without a game object is enough, since reading and writing fields does not need one
    // here.
    AudioSource s;
    FieldSet<AudioSource> fields;
    AudioSource::DeclareFields(fields);
    Context ctx;
    EXPECT_TRUE(fields.ReadAll(s, nlohmann::json{{"clip", "test-beep"}, {"loop", true}, {"spatialBlend", 1}}, ctx));
    EXPECT_EQ(s.clip.clip, beep);
    EXPECT_TRUE(s.loop);
    // An unknown name leaves the clip empty and is logged, but it does not count as a field
    // problem, so reports stays empty. The name itself is kept and written back, so saving does
    // not lose what was authored.
    fields.ReadAll(s, nlohmann::json{{"clip", "no-such-sound"}}, ctx);
    EXPECT_FALSE(s.clip);
    EXPECT_TRUE(log.Contains("not in the clip library"));
    EXPECT_EQ(fields.WriteAll(s)["clip"], "no-such-sound");
    EXPECT_TRUE(ctx.reports.empty());
    EXPECT_NE(ComponentRegistry::Find("AudioSource"), nullptr);
    EXPECT_NE(ComponentRegistry::Find("AudioListener"), nullptr);
}

TEST_F(AudioTest, PlaceholderSoundsAreWrittenAtBuildTimeAndLoad) {
    // Drops the fixture's silent clips, so what is found below comes from the folder.
    AudioClips::Clear();
    int n = AudioClips::LoadDirectory(AudioClips::DefaultDirectory());
    EXPECT_GE(n, 10);
    for (const char* name : {"click", "collect-coin", "jump", "music-home"}) {
        auto c = AudioClips::Find(name);
        ASSERT_TRUE(c) << name;
        EXPECT_GT(c->length(), 0.01);
    }
    EXPECT_GT(AudioClips::Find("music-home")->length(), 4.0);
}

TEST(Wav, RoundTripsAndRejectsWhatItCannotRead) {
    wav::Pcm p;
    p.sampleRate = 8000;
    p.channels = 2;
    // Six samples on two channels are three frames, hence the 3 / 8000 s below. The values include
    // both ends of the 16-bit range, where a faulty conversion would wrap or clip.
    p.samples = {0, 1, -1, 32767, -32768, 1234};
    std::string bytes = wav::Encode(p), error;
    wav::Pcm back;
    ASSERT_TRUE(wav::Parse(bytes, back, error)) << error;
    EXPECT_EQ(back.samples, p.samples);
    EXPECT_EQ(back.channels, 2);
    EXPECT_DOUBLE_EQ(back.seconds(), 3.0 / 8000);

    // Four bytes are one stereo frame, so the header now promises more data than follows. The
    // 20-byte piece in the list ends even before the format's fields.
    std::string truncated = bytes.substr(0, bytes.size() - 4);
    for (const std::string& bad : {std::string("hello"), std::string(""), truncated, bytes.substr(0, 20)}) {
        wav::Pcm out;
        EXPECT_FALSE(wav::Parse(bad, out, error));
        EXPECT_FALSE(error.empty());
    }
}

// A sound file's header alone tells what parsing the whole file would: its length, or the same
// reason it cannot be read.
TEST(Wav, InspectingAFileAgreesWithParsingIt) {
    test::TempDir dir;
    wav::Pcm stereo;
    stereo.sampleRate = 8000;
    stereo.channels = 2;
    stereo.samples.assign(1000, 7);
    const std::string good = wav::Encode(stereo);
    std::string eightBit = good;  // 8-bit mono at 8 kHz: one byte a sample
    // Low bytes of the channel count, the block size and the bits per sample. The 2000 data bytes
    // now stand for 2000 mono samples instead of 1000 in stereo.
    eightBit[22] = 1, eightBit[32] = 1, eightBit[34] = 8;
    // The chunk gives its size as 3, but RIFF pads chunks to an even length, so a zero follows
    // "abc" and a reader that skipped only 3 bytes would misread the rest. The length 12 is passed
    // because the text itself contains zeros.
    std::string listed = good.substr(0, 12) + std::string("LIST\x03\0\0\0abc\0", 12) + good.substr(12);  // odd chunk, padded
    std::string dataFirst = good;
    // Renames the format chunk, so the data chunk is met with no format before it.
    dataFirst.replace(12, 4, "junk");
    std::string wrongFormat = good;
    wrongFormat[20] = 3;  // floating point
    const std::pair<std::string, bool> files[] = {
        {good, true},         {eightBit, true},     {listed, true},
        {good.substr(0, good.size() - 4), false},   {good.substr(0, 20), false},
        {dataFirst, false},   {wrongFormat, false}, {std::string("RIFF\0\0\0\0WAVE", 12), false},
        {"hello", false},     {"", false},
    };
    for (std::size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(i);
        const std::string path = (dir / ("s" + std::to_string(i) + ".wav")).string();
        ASSERT_TRUE(wav::WriteFile(path, files[i].first));
        wav::Pcm pcm;
        wav::Info info;
        std::string parseError, inspectError;
        const bool parsed = wav::Parse(files[i].first, pcm, parseError);
        EXPECT_EQ(parsed, files[i].second) << parseError;
        EXPECT_EQ(wav::Inspect(path, info, inspectError), parsed);
        // Compared for readable files too, so both must also agree on the error text when nothing
        // is wrong.
        EXPECT_EQ(inspectError, parseError);
        if (parsed) {
            EXPECT_EQ(info.samples, pcm.samples.size());
            EXPECT_EQ(info.channels, pcm.channels);
            EXPECT_EQ(info.sampleRate, pcm.sampleRate);
            EXPECT_DOUBLE_EQ(info.seconds(), pcm.seconds());
        }
    }
    wav::Info info;
    std::string error;
    EXPECT_FALSE(wav::Inspect((dir / "missing.wav").string(), info, error));
    EXPECT_EQ(error, "cannot be read");
}

// A folder's index gives the headers of the files it still describes, so listing opens none of
// them: a file of the size it names and not written since is taken at its word (the index below
// says 1 s where the file holds 0.5 s), while a file resized, rewritten after it or missing from it
// is read, and a broken one of those is skipped as before. The build's sounds come with an index.
TEST_F(AudioTest, AFolderIndexStandsForTheFilesItStillDescribes) {
    test::TempDir dir;
    wav::Pcm p;
    p.sampleRate = 8000;
    p.samples.assign(4000, 100);
    const std::string bytes = wav::Encode(p);
    for (const char* name : {"idx-trusted", "idx-resized", "idx-rewritten", "idx-unlisted"})
        ASSERT_TRUE(wav::WriteFile((dir / (std::string(name) + ".wav")).string(), bytes));
    ASSERT_TRUE(wav::WriteFile((dir / "idx-broken.wav").string(), "RIFF...."));
    // Twice the samples the files hold, so the length a clip reports tells whether the index or
    // the file was used.
    const wav::Info claimed{8000, 1, 8000};
    // The resized entry is off by two bytes and the broken one gives 3 for a file of 8, so neither
    // matches by size. idx-unlisted has no entry.
    ASSERT_TRUE(wav::WriteIndex(dir.str(), {{"idx-trusted", bytes.size(), claimed},
                                            {"idx-resized", bytes.size() + 2, claimed},
                                            {"idx-rewritten", bytes.size(), claimed},
                                            {"idx-broken", 3, claimed}}));
    // Written after the index, a second later by its clock.
    const auto rewritten = dir / "idx-rewritten.wav";
    // Set from the index's own time, because files written this close together can end up with the
    // same time stamp.
    std::filesystem::last_write_time(rewritten, std::filesystem::last_write_time(dir / wav::kIndexName) + std::chrono::seconds(1));
    // Five files, less the broken one: its size differs from the index, so it is read and found
    // unusable.
    EXPECT_EQ(AudioClips::LoadDirectory(dir.str()), 4);
    EXPECT_TRUE(log.Contains("idx-broken.wav' skipped: not a RIFF/WAVE file"));
    EXPECT_DOUBLE_EQ(AudioClips::Find("idx-trusted")->length(), 1.0);
    for (const char* name : {"idx-resized", "idx-rewritten", "idx-unlisted"}) {
        ASSERT_TRUE(AudioClips::Find(name)) << name;
        EXPECT_DOUBLE_EQ(AudioClips::Find(name)->length(), 0.5) << name;
    }
    // Asking for samples reads the file itself, so these are its 4000 and not the 8000 the index
    // claimed.
    EXPECT_EQ(AudioClips::Find("idx-trusted")->pcm().samples, p.samples);

    // The build's own index must agree with its files in headers and size; an entry with the right
    // size but a wrong header would give a clip the wrong length.
    const auto built = wav::ReadIndex(AudioClips::DefaultDirectory());
    EXPECT_GE(built.size(), 10u);
    for (const auto& e : built) {
        SCOPED_TRACE(e.name);
        wav::Info info;
        std::string error;
        ASSERT_TRUE(wav::Inspect(AudioClips::DefaultDirectory() + "/" + e.name + ".wav", info, error)) << error;
        EXPECT_EQ(info.samples, e.info.samples);
        EXPECT_EQ(info.channels, e.info.channels);
        EXPECT_EQ(info.sampleRate, e.info.sampleRate);
        EXPECT_EQ(std::filesystem::file_size(AudioClips::DefaultDirectory() + "/" + e.name + ".wav"), e.bytes);
    }
}

// A folder's sounds are listed with their lengths; a file's bytes are read when first asked for,
// and a file gone by then plays nothing, with a log line.
TEST_F(AudioTest, FolderSoundsAreReadWhenFirstPlayed) {
    test::TempDir dir;
    wav::Pcm p;
    p.sampleRate = 8000;
    p.samples.assign(4000, 100);
    const std::string bytes = wav::Encode(p);
    ASSERT_TRUE(wav::WriteFile((dir / "lazy-hum.wav").string(), bytes));
    // Holds the same bytes as lazy-hum, so the two differ only in that this file is removed before
    // its first read.
    ASSERT_TRUE(wav::WriteFile((dir / "lazy-gone.wav").string(), bytes));
    ASSERT_TRUE(wav::WriteFile((dir / "lazy-broken.wav").string(), "RIFF...."));
    EXPECT_EQ(AudioClips::LoadDirectory(dir.str()), 2);
    EXPECT_TRUE(log.Contains("lazy-broken.wav' skipped: not a RIFF/WAVE file"));
    auto hum = AudioClips::Find("lazy-hum");
    auto gone = AudioClips::Find("lazy-gone");
    ASSERT_TRUE(hum && gone);
    EXPECT_DOUBLE_EQ(hum->length(), 0.5);
    EXPECT_DOUBLE_EQ(gone->length(), 0.5);
    // Removed after listing and before its bytes were asked for, so the length is known and the
    // contents are not.
    std::filesystem::remove(dir / "lazy-gone.wav");
    EXPECT_EQ(hum->bytes(), bytes);
    EXPECT_EQ(hum->pcm().samples, p.samples);
    EXPECT_TRUE(gone->bytes().empty());
    EXPECT_TRUE(gone->pcm().samples.empty());
    // Both bytes and pcm met the missing file, yet it is logged once.
    EXPECT_EQ(log.Count("sound 'lazy-gone' can no longer be read"), 1u);
    // The silent backend plays either by its length alone.
    auto* s = Source({0, 0}, gone);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

} // namespace

namespace {

// The mixer on SDL's dummy driver (the test runner sets it): plays, stops and ends voices.
TEST(MixerBackend, PlaysAndEndsOnTheDummyDevice) {
    // The final 0 leaves a driver that is already set in place.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto mixer = MakeMixerAudioBackend();
    // Having no device is a matter of the machine, so the test is skipped and not failed.
    if (!mixer) GTEST_SKIP() << "no audio device";
    auto clip = AudioClips::AddSilent("mixer-short", 0.05);
    VoiceId v = mixer->Play(clip, false, 0.5f);
    ASSERT_NE(v, 0);
    EXPECT_TRUE(mixer->IsPlaying(v));
    EXPECT_FLOAT_EQ(mixer->Gain(v), 0.5f);
    VoiceId loop = mixer->Play(clip, true, 1);
    // The device plays in real time, so the loop really waits: up to 100 turns of 10 ms, about 1 s
    // for a clip of 0.05 s, and it stops as soon as the voice ends.
    for (int i = 0; i < 100 && mixer->IsPlaying(v); ++i) {
        SDL_Delay(10);
        mixer->Update(0.01);
    }
    EXPECT_FALSE(mixer->IsPlaying(v));
    // The same clip with looping on outlives the one without.
    EXPECT_TRUE(mixer->IsPlaying(loop));
    mixer->Stop(loop);
    EXPECT_FALSE(mixer->IsPlaying(loop));
    // The voice that ended and the one that was stopped have both been let go.
    EXPECT_EQ(mixer->VoiceCount(), 0);
}

} // namespace
