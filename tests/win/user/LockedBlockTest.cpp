// In debug builds the message loop reports a movable block left locked when control comes
// back to it.
#include "LayerFixture.h"

using LockedBlock = LayerTest;

TEST_F(LockedBlock, ReturningToTheLoopWithALockedBlockIsReported) {
#if defined(PELIK_DEBUG_MEMORY) && PELIK_DEBUG_MEMORY
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, 0);
    ASSERT_NE(GlobalLock(block), nullptr);
    PostMessage(0, WM_USER, 0, 0);
    MSG m;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(GetMessage(&m, 0, 0, 0));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("still locked"), std::string::npos);
    GlobalUnlock(block);
    GlobalFree(block);
    PostMessage(0, WM_USER, 0, 0);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
#else
    GTEST_SKIP() << "only debug builds check locks";
#endif
}
