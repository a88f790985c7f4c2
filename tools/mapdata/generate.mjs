// Makes the five map data assets of the tracker from the GSHHG shorelines and WDBII borders
// that GMT reads, checks that the sea-fill seeds fill only water, and writes the assets, a
// report of the check and (optionally) preview pictures of every view.
//
//     node tools/mapdata/generate.mjs [--out DIR] [--report FILE] [--preview DIR]
//
// Start reading at Main() below; the recipes of the assets are in lib/assets.mjs.

import { writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { LoadShores, LoadBorders, LoadCountry } from "./lib/source.mjs";
import { BuildWorld, BuildRegion, BuildUSA } from "./lib/assets.mjs";
import { EncodeRecords, Describe } from "./lib/records.mjs";
import { SeedCheck } from "./lib/check.mjs";
import { kSeeds } from "./lib/views.mjs";

const here = dirname(fileURLToPath(import.meta.url));

function Options(argv) {
    const opts = {
        out: join(here, "../../src/resources/mapdata"),
        report: join(here, "check-report.txt"),
        preview: null,
    };
    for (let i = 0; i < argv.length; i += 2) {
        const key = argv[i].replace(/^--/, "");
        if (!(key in opts)) {
            console.error(`generate.mjs: unknown option ${argv[i]}`);
            process.exit(2);
        }
        opts[key] = argv[i + 1];
    }
    return opts;
}

// Boxes in degrees (x0, y0 west/south; x1, y1 east/north).
const kEuropeBox = { x0: -11, y0: 35, x1: 32, y1: 71 };
const kNorthAmericaBox = { x0: -141, y0: 7, x1: -67, y1: 70 };
// The U.S.A. view (125 W to 65 W, 25 N to 50 N) and a little more, so that lines cut at the
// box run off the picture rather than end on its edge.
const kUSABox = { x0: -125.3, y0: 24.7, x1: -64.7, y1: 50.3 };

// Seeds in degrees, for the builders that keep coasts clear of them.
const SeedsOf = (resolution) => kSeeds[resolution].map((s) => [s.x / 10, s.y / 10]);

function BuildAll() {
    const crude = LoadShores("c");
    const low = LoadShores("l");
    const intermediate = LoadShores("i");
    const assets = {};
    assets.WorldMapLow = BuildWorld("WorldMapLow", crude, {
        landArea: 6,
        lakeArea: 20,
        lakeFactor: 0.5,
        seeds: SeedsOf("low"),
        nearTolerance: 0.2,
        nearRadius: 3,
        clearance: 0.7,
        points: 780,
    });
    assets.WorldMapMedium = BuildWorld("WorldMapMedium", low, {
        landArea: 0.5,
        lakeArea: 1.5,
        lakeFactor: 0.5,
        seeds: SeedsOf("medium"),
        nearTolerance: 0.1,
        nearRadius: 2,
        clearance: 0.65,
        points: 8100,
    });
    assets.peu = BuildRegion("peu", intermediate, {
        landArea: 0.3,
        lakeArea: Infinity,
        box: kEuropeBox,
        points: 1400,
    });
    assets.pan = BuildRegion("pan", intermediate, {
        landArea: 2,
        lakeArea: Infinity,
        box: kNorthAmericaBox,
        points: 2400,
    });
    const usaRegion = [kUSABox.x0 - 1, kUSABox.x1 + 1, kUSABox.y0 - 1, kUSABox.y1 + 1];
    assets.pus = BuildUSA(
        "pus",
        LoadShores("h"),
        LoadBorders("h", usaRegion, [1, 2]),
        LoadCountry("US"),
        { landArea: 0.005, lakeArea: 0.01, islandArea: 0.01, lakeFactor: 0.5, box: kUSABox, points: 15500 },
    );
    return assets;
}

function Main() {
    const opts = Options(process.argv.slice(2));
    const assets = BuildAll();
    mkdirSync(opts.out, { recursive: true });
    const summary = [];
    for (const name of ["WorldMapLow", "WorldMapMedium", "peu", "pan", "pus"]) {
        const a = assets[name];
        writeFileSync(join(opts.out, `${name}.bin`), EncodeRecords(a.lines));
        const d = Describe(name, a.lines);
        summary.push(
            `${name.padEnd(15)} ${String(d.polylines).padStart(4)} polylines ${String(d.points).padStart(6)} points ` +
                `${String(d.bytes).padStart(6)} bytes  x ${d.box.x0} to ${d.box.x1}  y ${d.box.y0} to ${d.box.y1}  ` +
                `${d.closed} closed, longest ${d.longest}; tolerance ${a.tolerance.toFixed(4)} deg`,
        );
    }
    if (opts.preview) mkdirSync(opts.preview, { recursive: true });
    const { ok, report } = SeedCheck(assets, opts.preview);
    const text = ["Map data assets", ...summary, "", "Seed check: " + (ok ? "passed" : "FAILED"), ...report, ""].join(
        "\n",
    );
    writeFileSync(opts.report, text);
    console.log(text);
    if (!ok) {
        console.error("generate.mjs: the seed check failed; see the report");
        process.exit(1);
    }
}

Main();
