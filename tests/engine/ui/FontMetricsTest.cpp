// The layout measures text with FreeType; the window draws it with SDL_ttf. The two must agree to
// the pixel, or a label laid out headless would not fit what a player sees.
#include "engine/ui/FontMetrics.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kSize = 64;  // the size the measures are taken at (they scale from it)

class FontMetricsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TTF_WasInit() && TTF_Init() != 0) GTEST_SKIP() << TTF_GetError();
        font_ = TTF_OpenFont(kFont, kSize);
        if (!font_) GTEST_SKIP() << "no DejaVu Sans: " << TTF_GetError();
        ASSERT_TRUE(eng::FontMetrics::SetFontPath(kFont));
    }
    void TearDown() override {
        if (font_) TTF_CloseFont(font_);
    }
    int TtfWidth(const std::string& t) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(font_, t.c_str(), &w, &h);
        return w;
    }
    TTF_Font* font_ = nullptr;
};

TEST_F(FontMetricsTest, WidthsAndLineHeightAreSdlTtfsToThePixel) {
    EXPECT_EQ(eng::FontMetrics::LineHeight(kSize), static_cast<float>(TTF_FontLineSkip(font_)));
    // Labels of the game, the glyphs that reach left of their pen (J, j) or past its end (f, !),
    // pairs a kerning font would tighten (AV, To), digits and clocks, Latin letters beyond ASCII.
    std::vector<std::string> texts = {"HOME", "CHECK POINT", "TIME BONUS", "JUMP!", "AVAst", "To", "WAVE 1/3",
                                      "Green Hills", "0 / 10 levels   0 / 30 stars", "+5", "04:51", "jjj", "ff",
                                      "Choose a door...", "Ça déjà vu — Straße €5…", "RAMADAN", " leading", "trailing "};
    // And a few thousand strings made at random from those characters.
    const std::string alphabet = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    const std::vector<std::string> extra = {"é", "ü", "ö", "ß", "ç", "ñ", "€", "…", "—"};
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        const int n = 1 + static_cast<int>(rng() % 24);
        for (int k = 0; k < n; ++k) {
            if (rng() % 10 == 0) t += extra[rng() % extra.size()];
            else t += alphabet[rng() % alphabet.size()];
        }
        texts.push_back(t);
    }
    int wrong = 0;
    for (const std::string& t : texts) {
        const float ours = eng::FontMetrics::Measure(t, kSize).x;
        if (ours != static_cast<float>(TtfWidth(t)) && ++wrong <= 10)
            ADD_FAILURE() << "'" << t << "': " << ours << " here, " << TtfWidth(t) << " by SDL_ttf";
    }
    EXPECT_EQ(wrong, 0);
    // Other sizes scale the one measure.
    EXPECT_FLOAT_EQ(eng::FontMetrics::Measure("HOME", kSize / 2.0f).x, TtfWidth("HOME") / 2.0f);
}

} // namespace
