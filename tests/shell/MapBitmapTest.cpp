// The map picture's memory: a failure to replace it is given back to the layout, which tells
// the user.
#include "TrackerFixture.h"

#include "shell/MainWindow.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "win/Windows.h"

TEST_F(TrackerTest, APictureWithoutMemoryIsGivenBackAndTheLayoutTellsOfIt) {
    ASSERT_TRUE(Start());
    ClearMessageBoxLog();
    const SIZE kept = app.mapSize;
    app.mapSize = SIZE{-1, 10}; // no bitmap can be made of it
    EXPECT_EQ(MakeMapBitmap(), MapBitmapResult::NoMemory);
    EXPECT_EQ(app.mapBitmap, HBITMAP{0});
    EXPECT_TRUE(MessageBoxLog().empty()) << "the picture's maker only gives the fault";
    ReportMapBitmap(MapBitmapResult::NoMemory);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog()[0].text, shellState.msgNoMapMemory);
    EXPECT_EQ(MessageBoxLog()[0].caption, "PELIK Error!");

    app.mapSize = kept;
    ClearMessageBoxLog();
    EXPECT_EQ(MakeMapBitmap(), MapBitmapResult::Made);
    EXPECT_NE(app.mapBitmap, HBITMAP{0});
    ReportMapBitmap(MapBitmapResult::Made);
    EXPECT_TRUE(MessageBoxLog().empty());
}
