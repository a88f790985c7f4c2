// The printer-port register protocol, access by access, against the recording port.
#include "tracking/RecordingPort.h"
#include "tracking/RotatorPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the rotator functions against a port that logs each register access, then compares the log,
// the last data byte and the returned values with what the protocol demands. The fixture puts the
// port in use before a test and shuts the rotator down after it. Status reads are answered from
// statusScript in order, then from statusAfterScript, so a test sets these before it calls a
// function. Tests that make several calls clear the log in between, while the control register
// keeps its value.
constexpr uint8_t kOtherControlBits = 0xC4; // bits the protocol must write back as read

PortRecord Read(uint8_t offset, uint8_t value) {
    return {PortAccess::READ, offset, value};
}
PortRecord Write(uint8_t offset, uint8_t value) {
    return {PortAccess::WRITE, offset, value};
}

// Turns the log into text for failure messages, since the records themselves are bare numbers.
std::string Describe(const std::vector<PortRecord>& records) {
    static const char* const kNames[] = {"data", "status", "control"};
    std::string text;
    for (const PortRecord& r : records) {
        text += r.access == PortAccess::READ ? "read " : "write ";
        // An offset past the three named registers prints as "?" instead of indexing beyond the
        // array.
        text += r.offset < 3 ? kNames[r.offset] : "?";
        // Appended piece by piece: GCC 12 at -O3 misreads a literal prepended to a temporary
        // string as an overlapping copy (-Wrestrict).
        text += ' ';
        text += std::to_string(r.value);
        text += "; ";
    }
    return text;
}

class RegisterProtocol : public testing::Test {
  protected:
    void SetUp() override {
        // 0xC4 has bit 3 and bit 0 clear, so a test starts with azimuth selected and the strobe
        // low. Selecting elevation gives 0xCC, and raising the strobe then gives 0xCD.
        port.control = kOtherControlBits;
        UseRotator(RecordingRotator(&port));
    }
    // The rotator was given the address of port, which dies with the fixture, so it must be out of
    // use before then.
    void TearDown() override { ShutdownRotator(); }

    int DataWrites() const {
        int count = 0;
        for (const PortRecord& r : port.records)
            if (r.access == PortAccess::WRITE && r.offset == PORT_DATA) ++count;
        return count;
    }
    // Counts only the writes that raise the strobe, so one full pulse, up and down, counts once.
    int StrobeWrites() const {
        int count = 0;
        for (const PortRecord& r : port.records)
            if (r.access == PortAccess::WRITE && r.offset == PORT_CONTROL &&
                (r.value & CONTROL_STROBE))
                ++count;
        return count;
    }

    RecordingPort port;
};

// Select (read control, write it with bit 3 set or cleared), the data byte, then read control
// once and pulse the strobe on what was read.
TEST_F(RegisterProtocol, WritePositionSequence) {
    WritePosition(AXIS_ELEVATION, 0x5A);
    const std::vector<PortRecord> elevation = {
        Read(PORT_CONTROL, 0xC4), Write(PORT_CONTROL, 0xCC), Write(PORT_DATA, 0x5A),
        Read(PORT_CONTROL, 0xCC), Write(PORT_CONTROL, 0xCD), Write(PORT_CONTROL, 0xCC),
    };
    EXPECT_EQ(port.records, elevation) << Describe(port.records);

    // Only the log is cleared. The control register still holds 0xCC from the elevation write,
    // which is why the next read expects that value.
    port.records.clear();
    WritePosition(AXIS_AZIMUTH, 0xA5);
    const std::vector<PortRecord> azimuth = {
        Read(PORT_CONTROL, 0xCC), Write(PORT_CONTROL, 0xC4), Write(PORT_DATA, 0xA5),
        Read(PORT_CONTROL, 0xC4), Write(PORT_CONTROL, 0xC5), Write(PORT_CONTROL, 0xC4),
    };
    EXPECT_EQ(port.records, azimuth) << Describe(port.records);
}

TEST_F(RegisterProtocol, MoveChecksPresenceThenWritesTheScaledByte) {
    port.statusAfterScript = STATUS_CONNECTED;
    // The first three accesses select the axis and read its status; the other six are a full
    // position write, which selects the axis again. A negative azimuth is accepted: -5 becomes
    // 124, just below the middle of the byte range.
    EXPECT_EQ(MoveAzimuth(-5), 1);
    const std::vector<PortRecord> expected = {
        Read(PORT_CONTROL, 0xC4), Write(PORT_CONTROL, 0xC4), Read(PORT_STATUS, STATUS_CONNECTED),
        Read(PORT_CONTROL, 0xC4), Write(PORT_CONTROL, 0xC4), Write(PORT_DATA, 124),
        Read(PORT_CONTROL, 0xC4), Write(PORT_CONTROL, 0xC5), Write(PORT_CONTROL, 0xC4),
    };
    EXPECT_EQ(port.records, expected) << Describe(port.records);

    port.records.clear();
    EXPECT_EQ(MoveElevation(180), 1);
    ASSERT_EQ(DataWrites(), 1);
    EXPECT_EQ(port.data, 255);
}

struct StatusBitRow {
    uint8_t status;
    int16_t present, ready, manual;
    const char* why;
};

// The queries do not depend on each other: with 0x10, AxisReady gives 1 although the connected bit
// is clear. A caller that needs a connected rotator has to ask AntennaPresent as well.
TEST_F(RegisterProtocol, StatusQueriesReadOneBitEach) {
    const StatusBitRow rows[] = {
        {0x00, 0, 0, 0, "nothing"},
        {0x80, 1, 0, 0, "bit 7: connected"},
        {0x10, 0, 1, 0, "bit 4: at target"},
        {0x08, 0, 0, 1, "bit 3: manual"},
        {0x67, 0, 0, 0, "the other bits mean nothing"},
        {0xFF, 1, 1, 1, "all of them"},
    };
    for (const StatusBitRow& row : rows) {
        for (const int16_t axis : {AXIS_AZIMUTH, AXIS_ELEVATION}) {
            port.statusAfterScript = row.status;
            port.records.clear();
            EXPECT_EQ(AntennaPresent(axis), row.present) << row.why << ", axis " << axis;
            EXPECT_EQ(AxisReady(axis), row.ready) << row.why << ", axis " << axis;
            EXPECT_EQ(AxisManual(axis), row.manual) << row.why << ", axis " << axis;
            const uint8_t selected = axis == AXIS_ELEVATION ? 0xCC : 0xC4;
            // Three queries of three accesses each: read control, write the selection, read
            // status. The assertion also guards the indexing below, which looks at the first
            // query.
            ASSERT_EQ(port.records.size(), 9u);
            EXPECT_EQ(port.records[1], Write(PORT_CONTROL, selected)) << row.why;
            EXPECT_EQ(port.records[2], Read(PORT_STATUS, row.status)) << row.why;
        }
    }
}

TEST_F(RegisterProtocol, NothingConnectedWritesNoPosition) {
    port.statusAfterScript = 0x00;
    EXPECT_EQ(MoveAzimuth(90), 0);
    EXPECT_EQ(MoveElevation(45), 0);
    EXPECT_EQ(ReadAzimuth(), -1);
    EXPECT_EQ(ReadElevation(), -1);
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.");
    // Reading a position back also works by writing bytes, so zero data writes shows that both
    // reads gave up before their scan began.
    EXPECT_EQ(DataWrites(), 0) << Describe(port.records);
    EXPECT_EQ(StrobeWrites(), 0) << Describe(port.records);
}

TEST_F(RegisterProtocol, NothingConnectedOnOneAxisOnly) {
    // Elevation selected reads connected, azimuth not: answer by the control register.
    port.statusScript = {0x00, STATUS_CONNECTED | STATUS_AT_TARGET};
    // Each move takes one status read, so the order of the calls must match the script: azimuth
    // gets 0x00 and sends nothing, elevation gets the connected status and sends its byte.
    EXPECT_EQ(MoveAzimuth(10), 0);
    EXPECT_EQ(MoveElevation(10), 1);
    EXPECT_EQ(DataWrites(), 1);
    EXPECT_EQ(port.data, ElevationToByte(10));
}

struct StatusTextRow {
    std::vector<uint8_t> script; // status reads in the order the text asks them
    const char* text;
    const char* why;
};

// For each axis the text asks for presence, then manual, then ready, and stops at the first answer
// that settles it. In the second row azimuth takes two reads (connected, manual) and elevation
// three (connected, not manual, at target), five in all.
TEST_F(RegisterProtocol, StatusText) {
    const uint8_t c = STATUS_CONNECTED, t = STATUS_AT_TARGET, m = STATUS_MANUAL;
    const StatusTextRow rows[] = {
        {{0, 0}, "Az: No ant.\nEl: No ant.", "nothing connected asks nothing more"},
        {{c, c | m, c, c | t, c | t}, "Az: Manual\nEl: Ready", "manual, then ready"},
        {{c, c, c, c, c, c}, "Az: Moving\nEl: Moving", "connected, not at target"},
        {{c | m | t, c | m | t, 0}, "Az: Manual\nEl: No ant.", "manual wins over ready"},
        {{0, c, c, c | t}, "Az: No ant.\nEl: Ready", "one axis only"},
        {{m | t, m | t}, "Az: No ant.\nEl: No ant.", "bits without a rotator mean nothing"},
    };
    for (const StatusTextRow& row : rows) {
        port.statusScript = row.script;
        // The port is shared by all rows, so each new script has to start again from its first
        // entry.
        port.nextStatus = 0;
        // 0xEE has bits 7 and 3 set, so a surplus read would look like a connected axis under
        // manual control.
        port.statusAfterScript = 0xEE; // a read beyond the script would show in the text
        EXPECT_STREQ(AntennaStatusText(), row.text) << row.why;
        // Catches the opposite case, a text that asked too little and left script entries unread.
        EXPECT_EQ(port.nextStatus, row.script.size()) << row.why;
    }
}

TEST_F(RegisterProtocol, StatusTextBufferIsReused) {
    port.statusAfterScript = 0;
    const char* first = AntennaStatusText();
    port.statusAfterScript = STATUS_CONNECTED | STATUS_AT_TARGET;
    const char* second = AntennaStatusText();
    // Compares addresses, not text: the second call overwrites what the first returned, so a
    // caller that wants to keep a text must copy it.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(second, "Az: Ready\nEl: Ready");
}

// The scan writes 0, 1, 2, ... and stops at the first byte the axis stands at.
TEST_F(RegisterProtocol, ReadBackScanStopsAtFirstReady) {
    const uint8_t c = STATUS_CONNECTED;
    port.statusScript = {c, c, c, c, c | STATUS_AT_TARGET}; // present, then bytes 0 to 3
    EXPECT_EQ(ReadElevation(), ByteToElevation(3));
    EXPECT_EQ(DataWrites(), 4);
    // The scan leaves its last byte in the data register, so reading a position also changes the
    // one last sent.
    EXPECT_EQ(port.data, 3);
}

TEST_F(RegisterProtocol, ReadBackScanGivesUpAfterAllBytes) {
    port.statusAfterScript = STATUS_CONNECTED;
    EXPECT_EQ(ReadAzimuth(), -1);
    // Bytes 0 to 255 are each tried once, and the result is then the same -1 as with nothing
    // connected.
    EXPECT_EQ(DataWrites(), 256);
    EXPECT_EQ(port.data, 255);
}

TEST_F(RegisterProtocol, UnknownAxisTouchesNothing) {
    // With every status bit set, a query that reached the port would return 1, so the zeros below
    // show that a bad axis is turned away first.
    port.statusAfterScript = 0xFF;
    SelectAxis(2);
    WritePosition(-1, 10);
    EXPECT_EQ(AntennaPresent(2), 0);
    EXPECT_EQ(AxisReady(7), 0);
    EXPECT_EQ(AxisManual(-1), 0);
    EXPECT_TRUE(port.records.empty()) << Describe(port.records);
}

// Uses no fixture, so no port is put in use here; the shutdown comes first because the rotator in
// use is state that outlives a single test.
TEST(NoRotator, BehavesAsNothingConnected) {
    ShutdownRotator();
    EXPECT_EQ(AntennaPresent(AXIS_AZIMUTH), 0);
    EXPECT_EQ(MoveAzimuth(100), 0);
    EXPECT_EQ(MoveElevation(10), 0);
    EXPECT_EQ(ReadAzimuth(), -1);
    EXPECT_EQ(ReadElevation(), -1);
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.");
}

} // namespace
