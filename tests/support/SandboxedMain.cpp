#include <gmock/gmock.h>

#include "tests/support/Sandbox.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    telk::test::EnterSandbox();
    return RUN_ALL_TESTS();
}
