// The hourglass over long computations that call each other: shown by the outermost owner
// and put back by it, whatever the inner ones do.
#include <gtest/gtest.h>

#include "state/BusyCursor.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

TEST(BusyCursor, TheOutermostOwnerPutsBackTheCursorItReplaced) {
    HeadlessStart(320, 200);
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    const HCURSOR wait = LoadCursor(0, IDC_WAIT);
    SetCursor(arrow);
    {
        const BusyCursor outer;
        EXPECT_EQ(GetCursor(), wait);
        {
            const BusyCursor inner;
            EXPECT_EQ(GetCursor(), wait);
        }
        EXPECT_EQ(GetCursor(), wait) << "the inner owner leaves the hourglass to the outer";
    }
    EXPECT_EQ(GetCursor(), arrow);
}

} // namespace
