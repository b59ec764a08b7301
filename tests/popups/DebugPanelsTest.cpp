// The testers' panels, built only in a tester build: what each option writes, never a currency
// below 0, and nothing for an input that does not read as a number.
#include "tests/popups/PopupFixture.h"

#ifdef GAME_TESTER_BUILD
#include "popups/PopupCheat.h"

using game::MainModel;

namespace {

class DebugPanels : public test::PopupTest {
protected:
    game::PopupCheat* Cheat() { return manager->m_cheat->GetComponent<game::PopupCheat>(); }
};

TEST_F(DebugPanels, SignedAmountsStopAtZeroAndUnreadableInputWritesNothing) {
    struct Case {
        int option;
        const char* value;
        int* field;
        int before, after;
    };
    const Case cases[] = {
        {3, "-100", &MainModel::spinQuatity, 5, 0}, {4, "-100", &MainModel::totalCoinLeaf, 5, 0},
        {5, "-3", &MainModel::totalCoinStar, 5, 2},  {6, "-100", &MainModel::totalAdsToken, 5, 0},
        {6, "7", &MainModel::totalAdsToken, 5, 12},  {4, "", &MainModel::totalCoinLeaf, 5, 5},
        {5, "2x", &MainModel::totalCoinStar, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        *c.field = c.before;
        MainModel::SaveAllInfo();
        Cheat()->OnSelectOption(c.option);
        Cheat()->m_inputValue->setText(c.value);
        Cheat()->SetData();
        EXPECT_EQ(*c.field, c.after);
    }
    Cheat()->OnSelectOption(99);  // no such option: the choice stands
    EXPECT_EQ(Cheat()->m_chooseIndex, 5);
}

} // namespace
#endif
