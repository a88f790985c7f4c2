// The pass finder against a brute-force scan of the same model: the elevation sampled every
// second, each change across the minimum bisected and each pass's highest second refined. Over
// seven days the finder must miss or add no pass of 10 s or more, agree on AOS and LOS within
// 0.5 s (the scan's own step is 1 s, its bisection far finer) and on the highest elevation
// within 0.01 degrees, among them the long high elliptical passes with two tops.
//
// The satellites are the example sets and the two-line verification sets that python-sgp4
// ships (data/verification.nasa, names from the comments of that file; left out is the one set
// made to fail, whose perigee lies 84 km from the Earth's centre): low, polar, retrograde,
// decaying, sub-orbital, twelve-hour and high elliptical, geostationary. They reach
// the model as the tracker gets them, converted by ELCONV's converter and read back by the
// element reader; the verification sets also as SGP4/SDP4 places them, the tracker's model for
// two-line files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "elconv/Converter.h"
#include "model/ElementReader.h"
#include "model/ModelPasses.h"
#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/SatPosition.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/TwoLineReader.h"
#include "support/TempFiles.h"

namespace {

constexpr double kWeek = 7 * 86400.0;   // s
constexpr double kShortPass = 10.0;     // s: shorter passes need not agree
constexpr double kTimeAgreement = 0.5;  // s
constexpr double kPeakAgreement = 0.01; // deg: what the finder promises; the scan's
                                        // refinement of its highest second is far finer

struct NamedSet {
    std::string label; // file, model and catalog number, for the test's name
    SatRecord record;  // placed by the tracker's own model or by SGP4/SDP4
};

// The sets of a two-line file as the tracker reads them after ELCONV converted them.
std::vector<NamedSet> ConvertAndRead(const std::string& path, const std::string& tag) {
    std::vector<NamedSet> sets;
    std::string nasa = ReadTextFile(path);
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* messages = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    std::fwrite(nasa.data(), 1, nasa.size(), in);
    std::rewind(in);
    int status = ConvertElements(in, out, messages, errors);
    std::rewind(out);
    ElementSet elements{};
    while (status == 0 && ReadElementBlock(out, &elements) != -1) {
        NamedSet set;
        set.label = tag + "_" + elements.catalogNumber;
        set.record = SatRecord{};
        set.record.elements = elements;
        sets.push_back(set);
    }
    std::fclose(in);
    std::fclose(out);
    std::fclose(messages);
    std::fclose(errors);
    return sets;
}

// The verification sets placed by SGP4/SDP4, as the tracker places a two-line file's
// satellites: each keeps the converted elements of its catalog number beside its SGP4 record.
std::vector<NamedSet> Sgp4Sets(const std::vector<NamedSet>& converted) {
    std::vector<NamedSet> sets;
    std::string text = ReadTextFile(PASSES_TEST_DATA "/verification.nasa");
    TwoLineCursor cursor;
    StartTwoLineText(&cursor, text.data(), text.size());
    TwoLineElements twoLine;
    TwoLineProblem problem;
    for (TwoLineStatus status; (status = NextTwoLineSet(&cursor, &twoLine, &problem)) != TLS_END;) {
        if (status != TLS_SET) continue; // the edited set 33334, whose check digit fails
        for (const NamedSet& kepler : converted) {
            if (std::atoi(kepler.record.elements.catalogNumber) != twoLine.catalogNumber) continue;
            NamedSet set = kepler;
            set.label = "sgp4_" + std::to_string(twoLine.catalogNumber);
            Sgp4Elements elements;
            Sgp4ElementsOfTwoLineSet(&twoLine, &elements);
            UseSgp4(&set.record, &elements);
            sets.push_back(set);
            break;
        }
    }
    return sets;
}

std::vector<NamedSet> AllSets() {
    std::vector<NamedSet> sets = ConvertAndRead(PELIK_EXAMPLES "/nasa.dat", "example");
    std::vector<NamedSet> more = ConvertAndRead(PASSES_TEST_DATA "/verification.nasa", "set");
    sets.insert(sets.end(), more.begin(), more.end());
    return sets;
}

struct StationCase {
    const char* label;
    Station station;
};

const StationCase kStations[] = {
    {"hilltop", {"HILLTOP", 49.1951, 16.6068, 237}}, // the example station
    {"southern", {"CAPE", -33.93, 18.47, 10}},       // below the equator, west of the date line
};

struct Case {
    NamedSet set;
    StationCase station;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.set.label << " from " << c.station.label;
}

// A pass as the scan finds it.
struct ScanPass {
    double aos;          // s since 1970 UTC; the scan's first moment when risesBefore
    double los;          // likewise, its last when setsAfter
    double maxElevation; // deg
    bool risesBefore;
    bool setsAfter;
};

struct Scanner {
    RecordPassContext context;
    double minElevation;

    double Elevation(double t) {
        SatView view;
        if (!RecordSatView(&context, t, &view)) return -180;
        return view.elevation;
    }
    bool Above(double t) { return Elevation(t) >= minElevation; }

    // The moment between a and b (one above, one below) where the state changes.
    double Bisect(double a, double b) {
        bool aboveAtA = Above(a);
        while (std::fabs(b - a) > 1e-4) {
            double m = (a + b) / 2;
            (Above(m) == aboveAtA ? a : b) = m;
        }
        return (a + b) / 2;
    }

    // The highest elevation within a second of t, by bisection on the slope.
    double PeakNear(double t, double from, double to) {
        double a = std::fmax(t - 1, from);
        double b = std::fmin(t + 1, to);
        constexpr double h = 1e-4; // s, the slope's step
        while (b - a > 1e-3) {
            double m = (a + b) / 2;
            (Elevation(m + h) > Elevation(m - h) ? a : b) = m;
        }
        return std::fmax(Elevation((a + b) / 2), std::fmax(Elevation(from), Elevation(to)));
    }

    // Every pass above the minimum at some moment of [start, end], followed up to a day beyond
    // either end, as FindPasses promises. The highest second counts from the whole pass, or
    // from the window's part of it where the pass does not set within the day after.
    std::vector<ScanPass> Scan(double start, double end) {
        std::vector<ScanPass> passes;
        double t = start;
        while (Above(t) && t > start - kPassEdgeSearch)
            t -= 1;
        ScanPass pass = {};
        bool inPass = Above(t);
        if (inPass) {
            t = start;
            pass = {start, 0, -90, true, false};
        }
        double peakTime = t;       // the highest second of the pass
        double windowPeakTime = t; // the highest up to the window's end
        double peak = Elevation(t);
        double windowPeak = peak;
        double limit = end + kPassEdgeSearch;
        for (double last = t; last < limit; last += 1) {
            double now = last + 1;
            double elevation = Elevation(now);
            bool above = elevation >= minElevation;
            if (above && !inPass) {
                if (now > end) break;
                pass = {Bisect(last, now), 0, -90, false, false};
                peakTime = windowPeakTime = now;
                peak = windowPeak = elevation;
                inPass = true;
            } else if (!above && inPass) {
                pass.los = Bisect(last, now);
                pass.maxElevation = PeakNear(peakTime, pass.aos, pass.los);
                passes.push_back(pass);
                inPass = false;
                if (now > end) break;
            } else if (above) {
                if (elevation > peak) peak = elevation, peakTime = now;
                if (now <= end && elevation > windowPeak)
                    windowPeak = elevation, windowPeakTime = now;
            }
        }
        if (inPass) {
            pass.setsAfter = true;
            pass.los = end;
            pass.maxElevation = PeakNear(windowPeakTime, pass.aos, pass.los);
            passes.push_back(pass);
        }
        return passes;
    }
};

std::string Describe(const Pass& p) {
    char text[160];
    std::snprintf(text, sizeof text, "AOS %.2f LOS %.2f (%.1f s) max %.3f deg flags %d", p.aosTime,
                  p.losTime, p.losTime - p.aosTime, p.maxElevation, p.flags);
    return text;
}

std::string Describe(const ScanPass& p) {
    char text[160];
    std::snprintf(text, sizeof text, "AOS %.2f LOS %.2f (%.1f s) max %.3f deg%s%s", p.aos, p.los,
                  p.los - p.aos, p.maxElevation, p.risesBefore ? " rises before" : "",
                  p.setsAfter ? " sets after" : "");
    return text;
}

bool SameTimes(const Pass& found, const ScanPass& scanned) {
    return std::fabs(found.aosTime - scanned.aos) <= kTimeAgreement &&
           std::fabs(found.losTime - scanned.los) <= kTimeAgreement;
}

bool Overlap(double a0, double a1, double b0, double b1) {
    return a0 <= b1 && b0 <= a1;
}

class PassesAgainstScan : public testing::TestWithParam<Case> {};

TEST_P(PassesAgainstScan, SevenDaysAgree) {
    const Case& c = GetParam();
    SetStation(&c.station.station);
    double start = c.set.record.elements.epochTime;
    double end = start + kWeek;
    for (double minElevation : {0.0, 10.0}) {
        SCOPED_TRACE("minimum elevation " + std::to_string(minElevation));
        PassQuery query = {c.station.station.latitude, c.station.station.longitude, start, end,
                           minElevation};
        static RecordPassContext context; // a record is large
        PassSource source;
        std::vector<Pass> found;
        bool placed = MakeRecordPassSource(&c.set.record, &query, &context, &source);
        if (placed) FindPasses(&source, &query, &found);
        // The scan sees the satellite as the finder's source does, up to where SGP4 loses it;
        // a satellite the source refuses it sees wherever the model places it.
        static Scanner scanner;
        scanner.context = context;
        if (!placed) scanner.context = {c.set.record, false, {}};
        scanner.minElevation = minElevation;
        std::vector<ScanPass> scanned = scanner.Scan(start, end);

        for (std::size_t i = 1; i < found.size(); ++i) {
            EXPECT_GT(found[i].aosTime, found[i - 1].losTime) << "passes in AOS order, apart";
        }
        for (const ScanPass& s : scanned) {
            const Pass* match = nullptr;
            for (const Pass& p : found) {
                if (Overlap(p.aosTime, p.losTime, s.aos, s.los)) match = &p;
            }
            if (match == nullptr) {
                EXPECT_LT(s.los - s.aos, kShortPass) << "missed: " << Describe(s);
                continue;
            }
            if (s.los - s.aos < kShortPass && !SameTimes(*match, s)) continue;
            EXPECT_TRUE(SameTimes(*match, s))
                << "scan " << Describe(s) << "\nfinder " << Describe(*match);
            EXPECT_NEAR(match->maxElevation, s.maxElevation, kPeakAgreement)
                << "scan " << Describe(s) << "\nfinder " << Describe(*match);
            EXPECT_EQ((match->flags & PASS_RISES_BEFORE) != 0, s.risesBefore) << Describe(s);
            EXPECT_EQ((match->flags & PASS_SETS_AFTER) != 0, s.setsAfter) << Describe(s);
        }
        for (const Pass& p : found) {
            bool seen = false;
            for (const ScanPass& s : scanned) {
                seen = seen || Overlap(p.aosTime, p.losTime, s.aos, s.los);
            }
            if (!seen) {
                EXPECT_LT(p.losTime - p.aosTime, kShortPass) << "added: " << Describe(p);
            }
            EXPECT_LE(p.aosTime, p.culminationTime) << Describe(p);
            EXPECT_LE(p.culminationTime, p.losTime) << Describe(p);
            EXPECT_GE(p.maxElevation, minElevation) << Describe(p);
        }
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    std::vector<NamedSet> sets = AllSets();
    for (const NamedSet& set : sets) {
        for (const StationCase& station : kStations)
            cases.push_back({set, station});
    }
    for (const NamedSet& set : Sgp4Sets(sets))
        cases.push_back({set, kStations[0]});
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.set.label + "_" + info.param.station.label;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Sets, PassesAgainstScan, testing::ValuesIn(AllCases()), CaseName);

TEST(PassFixture, EverySetReachesTheModel) {
    // Six example sets and thirty verification sets, each a test of its own above: a set
    // lost in conversion would silently shrink the comparison.
    std::vector<NamedSet> sets = AllSets();
    EXPECT_EQ(sets.size(), 36u);
    // SGP4/SDP4 refuses the edited set 33334 (its check digit) only; the decaying and
    // sub-orbital ones it loses within the week are compared up to where it loses them.
    EXPECT_EQ(Sgp4Sets(sets).size(), 29u);
}

} // namespace

namespace {

TEST(PassFixture, ADecayingSetHasNoPassAfterSgp4LosesIt) {
    // Two sets that decay into the Earth within the week: SGP4/SDP4 gives no position from
    // some time on (and, for the lighter debris, nonsense again days later). Their passes
    // come before that time and none after it.
    SetStation(&kStations[0].station);
    int compared = 0;
    for (NamedSet& set : Sgp4Sets(AllSets())) {
        if (set.label != "sgp4_22312" && set.label != "sgp4_29141") continue;
        double start = set.record.elements.epochTime;
        double lost = start;
        for (double r[3], v[3]; lost < start + kWeek; lost += 10) {
            double minutes = Sgp4MinutesSinceEpoch(&set.record.sgp4, lost);
            if (Sgp4Propagate(&set.record.sgp4, minutes, r, v) != SGP4_OK) break;
        }
        ASSERT_LT(lost, start + kWeek) << set.label << " decays within the week";
        std::vector<Pass> passes;
        FindRecordPasses(&set.record, start, start + kWeek, 0, &passes);
        EXPECT_FALSE(passes.empty()) << set.label << " comes over before it decays";
        for (const Pass& p : passes) {
            EXPECT_LT(p.losTime, lost) << set.label << ": " << Describe(p);
        }
        ++compared;
    }
    EXPECT_EQ(compared, 2);
}

} // namespace

namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// SGP4's cheaper views for the search (all but the azimuth for the steps, the elevation alone
// for the refinements) give what the whole view gives: the same passes to the last bit, over
// every SGP4/SDP4 verification set (low, deep space, decaying, sub-orbital), from both
// stations, at two minimum elevations, with each view's values matching the whole view's.
TEST(PassFixture, Sgp4SearchViewsFindThePassesOfTheWholeViewBitForBit) {
    int passes = 0;
    for (const NamedSet& set : Sgp4Sets(AllSets())) {
        for (const StationCase& station : kStations) {
            SCOPED_TRACE(set.label + " from " + station.label);
            SetStation(&station.station);
            const double start = set.record.elements.epochTime;
            for (double minElevation : {0.0, 10.0}) {
                PassQuery query = {station.station.latitude, station.station.longitude, start,
                                   start + kWeek, minElevation};
                static RecordPassContext context; // a record is large
                PassSource source;
                if (!MakeRecordPassSource(&set.record, &query, &context, &source)) continue;
                ASSERT_NE(source.ground, nullptr);
                ASSERT_NE(source.sight, nullptr);
                for (double t = start; t < start + kWeek; t += 7919.5) {
                    SatView whole, ground, sight;
                    const bool has = source.view(&context, t, &whole);
                    EXPECT_EQ(source.ground(&context, t, &ground), has);
                    EXPECT_EQ(source.sight(&context, t, &sight), has);
                    if (!has) continue;
                    EXPECT_TRUE(SameBits(ground.elevation, whole.elevation) &&
                                SameBits(ground.range, whole.range) &&
                                SameBits(ground.latitude, whole.latitude) &&
                                SameBits(ground.longitude, whole.longitude) &&
                                SameBits(ground.radius, whole.radius))
                        << "at " << t;
                    EXPECT_TRUE(SameBits(sight.elevation, whole.elevation)) << "at " << t;
                }
                std::vector<Pass> cheap;
                FindPasses(&source, &query, &cheap);
                source.ground = nullptr;
                source.sight = nullptr;
                std::vector<Pass> whole;
                FindPasses(&source, &query, &whole);
                ASSERT_EQ(cheap.size(), whole.size());
                for (std::size_t i = 0; i < cheap.size(); ++i) {
                    const Pass& a = cheap[i];
                    const Pass& b = whole[i];
                    EXPECT_TRUE(SameBits(a.aosTime, b.aosTime) &&
                                SameBits(a.aosAzimuth, b.aosAzimuth) &&
                                SameBits(a.culminationTime, b.culminationTime) &&
                                SameBits(a.culminationAzimuth, b.culminationAzimuth) &&
                                SameBits(a.maxElevation, b.maxElevation) &&
                                SameBits(a.losTime, b.losTime) &&
                                SameBits(a.losAzimuth, b.losAzimuth) && a.flags == b.flags)
                        << "pass " << i << ": " << Describe(a) << " against " << Describe(b);
                }
                passes += static_cast<int>(cheap.size());
            }
        }
    }
    EXPECT_GT(passes, 0);
}

} // namespace
