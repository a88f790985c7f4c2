// The receive-frequency dialog, from Options, "Rec.&Freq..." and Ctrl+F.
#include "dialogs_Fixture.h"
#include "model/Observer.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "shell/AppState.h"
#include "win/Windows.h"

class ReceiveFrequencyTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ASSERT_TRUE(Start());
    }
    bool OpenWithKey(std::vector<std::function<void()>> steps) {
        Script(std::move(steps));
        Key('F', MK_CONTROL);
        HeadlessSetIdleHook({});
        return ScriptDone();
    }
    // The band that carries the check mark, 0 for none or more than one.
    static int CheckedBand() {
        int found = 0;
        for (int id : {IDC_BAND_10M, IDC_BAND_2M, IDC_BAND_70CM, IDC_OWN_BAND}) {
            if (!Checked(id)) continue;
            if (found != 0) return 0;
            found = id;
        }
        return found;
    }
};

TEST_F(ReceiveFrequencyTest, AtStartShowsTwoMetresAndEscapeIsIgnored) {
    int band = 0;
    std::string own;
    bool openAfterEscape = false;
    ASSERT_TRUE(OpenWithKey({
        [&] {
            band = CheckedBand();
            own = ItemText(IDC_OWN_FREQUENCY);
            Shoot(Dialog(), "dialog-recfreq.png");
            Click(IDC_BAND_10M);
        },
        [&] { Press(VK_ESCAPE); },
        [&] {
            openAfterEscape = GetDlgItem(Dialog(), IDC_OWN_FREQUENCY) != 0;
            Click(IDC_BAND_2M);
        },
        [&] { Click(IDOK); },
    }));
    EXPECT_EQ(band, IDC_BAND_2M);
    EXPECT_EQ(own, "1269");
    EXPECT_TRUE(openAfterEscape) << "Escape leaves the dialog open";
    EXPECT_DOUBLE_EQ(receiveFrequency, 145.9);
    EXPECT_EQ(app.receiveChoice, IDC_BAND_2M);
}

TEST_F(ReceiveFrequencyTest, EachBandSetsItsFrequency) {
    struct Row {
        int id;
        double expected;
    };
    const Row rows[] = {{IDC_BAND_10M, 29.5}, {IDC_BAND_70CM, 435.3}, {IDC_BAND_2M, 145.9}};
    for (const Row& row : rows) {
        int band = 0;
        ASSERT_TRUE(OpenWithKey({
            [&] { Click(row.id); },
            [&] {
                band = CheckedBand();
                Press(VK_RETURN);
            },
        }));
        EXPECT_EQ(band, row.id) << "the check mark moved";
        EXPECT_DOUBLE_EQ(receiveFrequency, row.expected) << row.id;
    }
}

TEST_F(ReceiveFrequencyTest, AnOwnFrequencyIsTakenFromOneTo32767) {
    ASSERT_TRUE(OpenWithKey({
        [&] { Click(IDC_BAND_70CM); },
        [&] { Click(IDOK); },
    }));
    ASSERT_DOUBLE_EQ(receiveFrequency, 435.3);
    for (const char* refused : {"40000", "abc", "0", ""}) {
        ASSERT_TRUE(OpenWithKey({
            [&] { Click(IDC_OWN_BAND); },
            [&] { TypeInto(IDC_OWN_FREQUENCY, refused); },
            [&] { Click(IDOK); },
        }));
        EXPECT_DOUBLE_EQ(receiveFrequency, 435.3) << "'" << refused << "' keeps the frequency";
        EXPECT_EQ(app.ownFrequency, 1269) << refused;
        EXPECT_EQ(app.receiveChoice, IDC_OWN_BAND) << "the own button stays chosen";
    }
    ASSERT_TRUE(OpenWithKey({
        [&] { TypeInto(IDC_OWN_FREQUENCY, "1296"); },
        [&] { Click(IDOK); },
    }));
    EXPECT_DOUBLE_EQ(receiveFrequency, 1296.0);
    int band = 0;
    std::string own;
    ASSERT_TRUE(OpenWithKey({
        [&] {
            band = CheckedBand();
            own = ItemText(IDC_OWN_FREQUENCY);
            Click(IDOK);
        },
    }));
    EXPECT_EQ(band, IDC_OWN_BAND) << "the dialog opens as it was left";
    EXPECT_EQ(own, "1296");
}

TEST_F(ReceiveFrequencyTest, TypingInTheEditDoesNotChooseTheOwnButton) {
    ASSERT_TRUE(OpenWithKey({
        [&] { TypeInto(IDC_OWN_FREQUENCY, "1269"); },
        [&] { Click(IDOK); },
    }));
    EXPECT_DOUBLE_EQ(receiveFrequency, 145.9);
    EXPECT_EQ(app.receiveChoice, IDC_BAND_2M);
}
