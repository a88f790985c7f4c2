// The hamlib links against a name server that never answers: the tracking dialog with a
// rotctld named by host, and radio tuning with a rigctld named by host. Nothing on the
// window's thread waits on the look-up, the first one included: within 100 ms of virtual
// time the dialog's fault line and the info strip say "looking up HOST...", and the window
// takes what is typed and clicked; the look-up waits on its own thread, one at a time.
#include <string>
#include <unistd.h>

#include "PeerHelpers.h"

#include "StandInResolver.h"
#include "dialog_Fixture.h"
#include "display/SatWindow.h"
#include "resources/program/CommandIds.h"
#include "resources/program/TrackDialogIds.h"
#include "state/AppState.h"
#include "tracking/RadioControl.h"
#include "tracking/TrackDialog.h"
#include "win/Windows.h"

namespace {

constexpr uint32_t kAnswerWithinMs = 100;  // virtual time the window has to answer
constexpr int64_t kThreadStartsMs = 10000; // real time for the look-up's thread to ask
constexpr int kPauseUs = 10000;            // real time between two looks at a thread's answer
constexpr const char* kSilentName = "silent.pelik.test";

} // namespace

class NameServerTest : public TrackDialogTest {
  protected:
    bool MenuChecked(int command) {
        return (GetMenuState(GetMenu(app.mainWindow), static_cast<UINT>(command), MF_BYCOMMAND) &
                MF_CHECKED) != 0;
    }
};

TEST_F(NameServerTest, ASilentNameServerHoldsNeitherTheTrackingDialogNorTheWindow) {
    StandInResolver resolver(ResolverAnswer::NEVER);
    profile = std::string("[PELIK]\nSatDefault=ALPHA;\nRotator=rotctld:") + kSilentName + "\n";
    ASSERT_TRUE(Start());
    ClearMessageBoxLog();
    Choose(IDM_TRACK);
    ASSERT_NE(app.trackDialog, 0);
    RunFor(kAnswerWithinMs);
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), std::string("looking up ") + kSilentName + "...");
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: No ant.\nEl: No ant.");
    TypeAndEnter(IDC_TRACK_AZIMUTH, "9");
    EXPECT_EQ(TrackedDirection().azimuth, 9) << "the dialog takes what is typed";
    EXPECT_EQ(resolver.OnWindowThread(), 0) << "a look-up on the window's thread";
    EXPECT_TRUE(MessageBoxLog().empty());

    ASSERT_TRUE(resolver.WaitForCalls(1, kThreadStartsMs)) << "the look-up is under way";
    Shoot(Dialog(), "dialog-track-looking-up.png");
    RunFor(3 * kStatusPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), std::string("looking up ") + kSilentName + "...");
    EXPECT_EQ(resolver.Calls(), 1) << "one look-up waits; no more are started meanwhile";
    Click(IDCANCEL);
    EXPECT_EQ(app.trackDialog, 0) << "End closes the dialog while its look-up waits";
}

// The info strip tells why the radio is not tuned; a name the name server then says it does
// not know is told the same way, and tuning switches off at once all the while.
TEST_F(NameServerTest, ASilentNameServerHoldsNeitherRadioTuningNorTheInfoStrip) {
    StandInResolver resolver(ResolverAnswer::NEVER);
    profile = std::string("[PELIK]\nSatDefault=ALPHA;\nRadio=rigctld:") + kSilentName + "\n";
    ASSERT_TRUE(Start());
    SelectSat(Sat("ALPHA"));
    Pump();
    ClearMessageBoxLog();
    Key('D', MK_CONTROL);
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_TRUE(MenuChecked(IDM_RADIO_TUNING));
    RunFor(kAnswerWithinMs);
    EXPECT_EQ(std::string(RadioStatusText()),
              std::string("No radio: looking up ") + kSilentName + "...");
    EXPECT_EQ(resolver.OnWindowThread(), 0) << "a look-up on the window's thread";
    ASSERT_TRUE(resolver.WaitForCalls(1, kThreadStartsMs)) << "the look-up is under way";
    RunFor(kAnswerWithinMs);
    Shoot(app.mainWindow, "main-looking-up.png");

    resolver.Answer(ResolverAnswer::NOT_FOUND);
    const std::string notFound = std::string("No radio: unknown host ") + kSilentName;
    const int64_t end = MonotonicMs() + kThreadStartsMs;
    while (RadioStatusText() != notFound && MonotonicMs() < end) {
        RunFor(kAnswerWithinMs);
        usleep(kPauseUs);
    }
    EXPECT_EQ(std::string(RadioStatusText()), notFound);
    EXPECT_TRUE(MessageBoxLog().empty()) << "the info strip says it";

    resolver.Answer(ResolverAnswer::NEVER);
    RunFor(2 * kStatusPeriodMs);
    Key('D', MK_CONTROL);
    EXPECT_FALSE(MenuChecked(IDM_RADIO_TUNING)) << "switched off at once";
    EXPECT_STREQ(RadioStatusText(), "");
    EXPECT_EQ(resolver.OnWindowThread(), 0);
}
