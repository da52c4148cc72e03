// Linked into every test program: before each test the whole module goes back to its state at
// load, so that no test depends on the ones that ran before it (the programs also run shuffled).
#include <gtest/gtest.h>

#include "cockpit/module_state.h"

namespace {

class FreshModuleState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetModuleState(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshModuleState);
    return true;
}();

}  // namespace
