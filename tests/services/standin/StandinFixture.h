#pragma once
// A clean engine with fresh stand-ins, an empty script and an empty call record.
#include "services/standin/Services.h"
#include "services/standin/Standins.h"
#include "tests/support/EngineFixture.h"

namespace test {

class StandinFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        svc::Services::UseStandins();
    }
    void TearDown() override {
        svc::Services::UseStandins();
        EngineTest::TearDown();
    }
};

} // namespace test
