// OMM files through the satellite loader: each format told by its content, the records that
// do not read named and skipped with the rest loaded, whole epochs and nine-digit numbers, and
// under the tracker's own model the element set ELCONV writes for the same two-line set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/SatelliteFile.h"
#include "state/AppState.h"
#include "support/TempFiles.h"

namespace {

// Feeds OMM texts built in memory to ReadSatelliteFile and checks the records and the report that
// come back. Four builders write one satellite's record as CSV, JSON, XML or KVN and leave the
// name and the mean motion to the caller, so a test can break a record through either. Load puts
// the text in a temporary file and gathers what the reader delivers in a Loaded. The tests that
// set app.twoLineModel change state shared by the program and hold a ModelGuard to reset it.
struct Loaded {
    SatFileReport report = {};
    std::vector<SatRecord> records;
    // Names come in the order of delivery, so comparing the whole list checks order and count as
    // well as which records were loaded.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SatRecord& r : records)
            names.emplace_back(r.elements.name);
        return names;
    }
};

Loaded Load(const std::string& text, int32_t capacity = 500) {
    Loaded loaded;
    const TempPath file(text);
    // The sink captures nothing, so the vector travels through `context`. Each record is copied
    // during the call, and the returned true tells the reader to go on.
    auto sink = [](void* context, const SatRecord* record) {
        static_cast<std::vector<SatRecord>*>(context)->push_back(*record);
        return true;
    };
    // An ASSERT cannot stand in a function that returns a value, so a failed read is only recorded
    // here and the caller still gets a Loaded, possibly an empty one.
    EXPECT_TRUE(
        ReadSatelliteFile(file.path.c_str(), capacity, sink, &loaded.records, &loaded.report));
    return loaded;
}

const char* const kCsvHeader =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
    "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
    "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n";

// A CSV row of the header's columns, the mean motion and the name given.
std::string CsvRow(const std::string& name, const std::string& meanMotion) {
    // The name goes in unquoted and unescaped, which lets a case pass its own quotes, closed or
    // not. An empty mean motion leaves two commas together and keeps the later columns in place.
    return name + ",1998-067A,2026-12-16T10:00:00.000288," + meanMotion +
           ",.0004821,51.6412,123.4567,85.3021,274.8934,0,U,25544,999,11342,.2185E-3,.00012345,"
           "0\r\n";
}

// The mean motion is pasted in as raw JSON, so a caller can give a number, a quoted string or an
// object. The inclination is quoted while its neighbours are bare numbers, so both spellings must
// be read in each good record. There is no line break inside, so a record takes one line.
std::string JsonRecord(const std::string& name, const std::string& meanMotion) {
    return "{\"OBJECT_NAME\":\"" + name +
           "\",\"OBJECT_ID\":\"1998-067A\",\"EPOCH\":\"2026-12-16T10:00:00.000288\","
           "\"MEAN_MOTION\":" +
           meanMotion +
           ",\"ECCENTRICITY\":0.0004821,\"INCLINATION\":\"51.6412\",\"RA_OF_ASC_NODE\":123.4567,"
           "\"ARG_OF_PERICENTER\":85.3021,\"MEAN_ANOMALY\":274.8934,\"EPHEMERIS_TYPE\":0,"
           "\"CLASSIFICATION_TYPE\":\"U\",\"NORAD_CAT_ID\":25544,\"ELEMENT_SET_NO\":999,"
           "\"REV_AT_EPOCH\":11342,\"BSTAR\":0.0002185,\"MEAN_MOTION_DOT\":0.00012345,"
           "\"MEAN_MOTION_DDOT\":0}";
}

std::string XmlRecord(const std::string& name, const std::string& meanMotion,
                      const std::string& prefix = "") {
    auto tag = [&](const std::string& key, const std::string& value) {
        return "<" + prefix + key + ">" + value + "</" + prefix + key + ">";
    };
    return "<" + prefix + "omm id=\"CCSDS_OMM_VERS\" version=\"2.0\">\n<" + prefix + "body><" +
           prefix + "segment><" + prefix + "metadata>" + tag("OBJECT_NAME", name) +
           tag("OBJECT_ID", "1998-067A") + tag("MEAN_ELEMENT_THEORY", "SGP4") + "</" + prefix +
           "metadata>\n<" + prefix + "data><" + prefix + "meanElements>" +
           tag("EPOCH", "2026-12-16T10:00:00.000288") + tag("MEAN_MOTION", meanMotion) +
           tag("ECCENTRICITY", ".0004821") + tag("INCLINATION", "51.6412") +
           tag("RA_OF_ASC_NODE", "123.4567") + tag("ARG_OF_PERICENTER", "85.3021") +
           tag("MEAN_ANOMALY", "274.8934") + "</" + prefix + "meanElements>\n<" + prefix +
           "tleParameters>" + tag("NORAD_CAT_ID", "25544") + tag("BSTAR", ".2185E-3") +
           tag("MEAN_MOTION_DOT", ".00012345") + "</" + prefix + "tleParameters></" + prefix +
           "data></" + prefix + "segment></" + prefix + "body></" + prefix + "omm>\n";
}

// Only some values carry a unit in brackets, so both forms are read. With an empty mean motion the
// unit still stands there, and the field must count as missing. Records follow one another in a
// file, each opening with its CCSDS_OMM_VERS line, and that is the line reported for a skipped
// record, not the line of the bad field.
std::string KvnRecord(const std::string& name, const std::string& meanMotion) {
    return "CCSDS_OMM_VERS = 2.0\nCOMMENT a comment line\nOBJECT_NAME = " + name +
           "\nOBJECT_ID = 1998-067A\nMEAN_ELEMENT_THEORY = SGP4\nEPOCH = "
           "2026-12-16T10:00:00.000288\n"
           "MEAN_MOTION = " +
           meanMotion +
           " [rev/day]\nECCENTRICITY = .0004821\nINCLINATION = 51.6412 [deg]\n"
           "RA_OF_ASC_NODE = 123.4567\nARG_OF_PERICENTER = 85.3021\nMEAN_ANOMALY = 274.8934\n"
           "NORAD_CAT_ID = 25544\nBSTAR = .2185E-3\nMEAN_MOTION_DOT = .00012345\n\n";
}

// The model chosen for two-line sets and OMM records is the program's, put back after a test.
struct ModelGuard {
    // As a destructor it also runs when a failed ASSERT leaves the test early.
    ~ModelGuard() { ResetProgramState(); }
};

// One broken file and what must come of it: the names that still load, in file order, the count of
// all skipped records, and the name, line and field of the first of them only.
struct BadCase {
    const char* why;
    std::string text;
    std::vector<std::string> loaded;
    int32_t skipped;
    const char* firstName; // of the first skipped record
    int32_t firstLine;
    const char* firstField;
};

TEST(SatelliteFileOmm, RecordsThatDoNotReadAreNamedAndSkippedTheRestLoaded) {
    const std::string header = kCsvHeader;
    const std::string json2 = JsonRecord("ALPHA", "15.52") + ",\n" + JsonRecord("BRAVO", "15.5");
    // Some expectations are easy to misread. A CSV row with faulty quoting is reported with an
    // empty name. The XML record without a name is reported by its catalogue number, 25544. The
    // XML cut at 200 characters falls after BRAVO's closed metadata, inside the meanElements tag,
    // so its name is already known. SGP4-XP is accepted as a theory while DSST is not.
    const std::vector<BadCase> cases = {
        {"CSV: an empty mean motion is a missing field",
         header + CsvRow("ALPHA", "15.52") + CsvRow("BRAVO", "") + CsvRow("CHARLIE", "15.5"),
         {"ALPHA", "CHARLIE"},
         1,
         "BRAVO",
         3,
         "MEAN_MOTION missing"},
        {"CSV: a number that is not finite",
         header + CsvRow("ALPHA", "nan") + CsvRow("BRAVO", "inf") + CsvRow("CHARLIE", "15.5"),
         {"CHARLIE"},
         2,
         "ALPHA",
         2,
         "MEAN_MOTION"},
        {"CSV: a quote left open ends at its line, the next line is read",
         header + CsvRow("\"ALPHA", "15.52") + CsvRow("\"BR\"\"AVO\"", "15.5"),
         {"BR\"AVO"},
         1,
         "",
         2,
         "quoting"},
        {"CSV: a quote inside an unquoted cell",
         header + CsvRow("AL\"PHA", "15.52") + CsvRow("BRAVO", "15.5"),
         {"BRAVO"},
         1,
         "",
         2,
         "quoting"},
        {"CSV: a row short of the header's columns",
         header + "ALPHA,1998-067A,2026-12-16T10:00:00\r\n" + CsvRow("BRAVO", "15.5"),
         {"BRAVO"},
         1,
         "ALPHA",
         2,
         "MEAN_MOTION missing"},
        {"CSV: another mean element theory",
         "MEAN_ELEMENT_THEORY," + header + "DSST," + CsvRow("ALPHA", "15.52") + "SGP4-XP," +
             CsvRow("BRAVO", "15.5"),
         {"BRAVO"},
         1,
         "ALPHA",
         2,
         "MEAN_ELEMENT_THEORY not SGP4"},
        {"JSON: a record cut short keeps those before it",
         "[\n" + json2 + ",\n{\"OBJECT_NAME\":\"CHARLIE\",\"MEAN_MO",
         {"ALPHA", "BRAVO"},
         1,
         "CHARLIE",
         4,
         "JSON ends inside the record"},
        {"JSON: a broken record costs only itself",
         "[\n" + JsonRecord("ALPHA", "15.52") + ",\n{\"OBJECT_NAME\":\"X\",\"MEAN_MOTION\":}," +
             JsonRecord("BRAVO", "15.5") + "]",
         {"ALPHA", "BRAVO"},
         1,
         "X",
         3,
         "JSON"},
        {"JSON: a string that is not a number, and a value that is an object",
         "[" + JsonRecord("ALPHA", "\"15.5x\"") + "," + JsonRecord("BRAVO", "{\"a\":1}") + "," +
             JsonRecord("CHARLIE", "\"15.5\"") + "]",
         {"CHARLIE"},
         2,
         "ALPHA",
         1,
         "MEAN_MOTION"},
        {"JSON: a missing field",
         "[" + JsonRecord("ALPHA", "15.52") + ",{\"OBJECT_NAME\":\"BRAVO\",\"NORAD_CAT_ID\":7}]",
         {"ALPHA"},
         1,
         "BRAVO",
         1,
         "EPOCH missing"},
        {"XML: a document cut short keeps the records before the cut",
         "<?xml version=\"1.0\"?>\n<ndm>\n" + XmlRecord("ALPHA", "15.52") +
             XmlRecord("BRAVO", "15.5").substr(0, 200),
         {"ALPHA"},
         1,
         "BRAVO",
         7,
         "XML"},
        {"XML: a missing field, namespaces prefixed",
         "<ndm:ndm xmlns:ndm=\"urn:ccsds\">\n" + XmlRecord("ALPHA", "15.52", "ndm:") +
             XmlRecord("", "", "ndm:") + XmlRecord("BRAVO", "15.5", "ndm:") + "</ndm:ndm>\n",
         {"ALPHA", "BRAVO"},
         1,
         "25544",
         6,
         "MEAN_MOTION missing"},
        {"KVN: a missing field and a wrong number",
         KvnRecord("ALPHA", "") + KvnRecord("BRAVO", "-15.5") + KvnRecord("CHARLIE", "15.5"),
         {"CHARLIE"},
         2,
         "ALPHA",
         1,
         "MEAN_MOTION missing"},
    };
    for (const BadCase& c : cases) {
        // Names the row in each failure below, since all rows share the same checks.
        SCOPED_TRACE(c.why);
        const Loaded loaded = Load(c.text);
        EXPECT_TRUE(loaded.report.omm);
        EXPECT_EQ(loaded.Names(), c.loaded);
        // Counts every record that failed, while the three checks after it concern the first
        // alone: with "nan" and "inf" the count is 2 and the name is ALPHA.
        EXPECT_EQ(loaded.report.skipped, c.skipped);
        EXPECT_STREQ(loaded.report.firstSkippedName, c.firstName);
        EXPECT_EQ(loaded.report.firstSkippedLine, c.firstLine);
        EXPECT_STREQ(loaded.report.firstSkippedField, c.firstField);
    }
}

TEST(SatelliteFileOmm, SkippedRecordsAreNamedInTheMessage) {
    const Loaded loaded = Load(std::string(kCsvHeader) + CsvRow("ALPHA", "") + CsvRow("BRAVO", "") +
                               CsvRow("C", "15"));
    char text[200];
    ASSERT_TRUE(FormatSkippedSets(&loaded.report, text, sizeof text));
    EXPECT_STREQ(text, "Skipped 2 OMM records; the first, ALPHA at line 2: MEAN_MOTION missing");
}

// The same satellite in each format, with its epoch to the microsecond and a nine-digit
// number, and beyond the capacity only counted.
TEST(SatelliteFileOmm, EveryFormatGivesTheSameSatellite) {
    // Declared before the model is changed, so that every way out of the test resets it.
    ModelGuard guard;
    app.twoLineModel = SAT_MODEL_SGP4;
    const std::string csv =
        std::string(kCsvHeader) + CsvRow("ALPHA", "15.52") + CsvRow("B", "15.5");
    const std::vector<std::pair<const char*, std::string>> files = {
        {"CSV with LF", csv},
        {"CSV with CR LF and a byte order mark", "\xEF\xBB\xBF" + WithCrLf(csv)},
        {"JSON",
         std::string("[") + JsonRecord("ALPHA", "15.52") + "," + JsonRecord("B", "15.5") + "]"},
        {"JSON pretty", "[\n    " + JsonRecord("ALPHA", "\"15.52\"") + ",\n    " +
                            JsonRecord("B", "15.5") + "\n]\n"},
        {"XML", "<?xml version=\"1.0\"?>\n<ndm>" + XmlRecord("ALPHA", "15.52") +
                    XmlRecord("B", "15.5") + "</ndm>"},
        {"KVN", KvnRecord("ALPHA", "15.52") + KvnRecord("B", "15.5")},
        {"KVN with a byte order mark",
         "\xEF\xBB\xBF" + KvnRecord("ALPHA", "15.52") + KvnRecord("B", "15.5")},
        {"JSON with a byte order mark",
         "\xEF\xBB\xBF[" + JsonRecord("ALPHA", "15.52") + "," + JsonRecord("B", "15.5") + "]"},
    };
    for (const auto& [why, text] : files) {
        SCOPED_TRACE(why);
        // With room for one record, ALPHA is delivered and B, which reads well, counts as left out
        // and not as skipped.
        const Loaded loaded = Load(text, 1);
        EXPECT_TRUE(loaded.report.omm);
        EXPECT_EQ(loaded.report.skipped, 0);
        EXPECT_EQ(loaded.report.leftOut, 1);
        // The list must hold a record before records[0] is touched, so this one stops the test.
        ASSERT_EQ(loaded.records.size(), 1u);
        const SatRecord& sat = loaded.records[0];
        EXPECT_STREQ(sat.elements.name, "ALPHA");
        EXPECT_STREQ(sat.elements.catalogNumber, "25544");
        EXPECT_EQ(sat.model, SAT_MODEL_SGP4);
        EXPECT_EQ(sat.sgp4.initResult, SGP4_OK);
        // 2026-12-16 is day 20803 since 1970; 10:00:00.000288 is 36000.000288 s into it.
        EXPECT_EQ(sat.sgp4.elements.epochDay, 20803);
        // Day and fraction are kept apart for precision: a single double holding 20803.4 has steps
        // of about 0.3 microseconds, too coarse for this tolerance of a nanosecond.
        EXPECT_NEAR(sat.sgp4.elements.epochFraction * 86400.0, 36000.000288, 1e-9);
        // Revolutions a day become radians a minute: 15.52 times 2 pi over 1440 minutes is about
        // 0.0677.
        EXPECT_DOUBLE_EQ(sat.sgp4.elements.meanMotion, 15.52 * 2 * M_PI / 1440.0);
    }
}

TEST(SatelliteFileOmm, NineDigitNumbersAndLongNamesAreKept) {
    const std::string name = "A SATELLITE NAME OF FORTY CHARACTERS ...";
    std::string row = CsvRow(name, "15.52");
    // Four characters longer than the number it replaces, which does no harm because the cells are
    // found by their commas.
    row.replace(row.find("25544"), 5, "123456789");
    const Loaded loaded = Load(std::string(kCsvHeader) + row);
    ASSERT_EQ(loaded.records.size(), 1u);
    EXPECT_STREQ(loaded.records[0].elements.catalogNumber, "123456789");
    // A name longer than its field is cut to leave room for the terminator; substr gives the whole
    // name if the field is large enough, so the check holds for either size.
    EXPECT_EQ(std::string(loaded.records[0].elements.name),
              name.substr(0, sizeof loaded.records[0].elements.name - 1));
}

// Under the tracker's own model an OMM record moves as its two-line set converted by ELCONV:
// the element set is the same to the bit.
TEST(SatelliteFileOmm, UnderTheOwnModelARecordIsItsTwoLineSet) {
    ModelGuard guard;
    app.twoLineModel = SAT_MODEL_KEPLER;
    // The same elements as CsvRow writes, in two-line form: day 350.41666667 of 2026 is 16
    // December, 10:00:00.000288, and 21850-3 is .2185E-3. The mean motion must stay 15.52 in both
    // for the comparison to hold.
    const Loaded tle =
        Load("ALPHA\n"
             "1 25544U 98067A   26350.41666667  .00012345  00000-0  21850-3 0  9992\n"
             "2 25544  51.6412 123.4567 0004821  85.3021 274.8934 15.52000000113424\n");
    ASSERT_EQ(tle.records.size(), 1u) << tle.report.firstSkippedField;
    const Loaded omm = Load(std::string(kCsvHeader) + CsvRow("ALPHA", "15.52"));
    ASSERT_EQ(omm.records.size(), 1u);
    EXPECT_EQ(omm.records[0].model, SAT_MODEL_KEPLER);
    // Compares raw bytes, so the unused tail of the name and any padding must agree too, not just
    // the values.
    EXPECT_EQ(std::memcmp(&omm.records[0].elements, &tle.records[0].elements,
                          sizeof omm.records[0].elements),
              0);
}

} // namespace

namespace {

// The OMM formats are told by how a file opens; a note in brackets or braces at the top of an
// element file, or a tag-like line, does not make it one.
TEST(SatelliteFileOmm, ANoteAtTheTopOfAnElementFileIsNoOmm) {
    // An ordinary element block; finding ALPHA in it shows that the note before it was passed
    // over.
    const std::string block =
        "Satellite: ALPHA\nEpoch time: 26350.0\nMean motion: 15.0 rev/day\n\n";
    // Each note opens with a character that also opens JSON or XML. The lone "[" is the closest
    // case: the pretty-printed JSON above begins with the same line, so only what follows can tell
    // the two apart.
    for (const char* note : {"[my satellites]\n", "{ kept by hand }\n", "< 2026 >\n", "[\n"}) {
        const Loaded loaded = Load(note + block);
        EXPECT_FALSE(loaded.report.omm) << note;
        EXPECT_EQ(loaded.Names(), std::vector<std::string>{"ALPHA"}) << note;
    }
}

} // namespace
