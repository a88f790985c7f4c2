// Makes the five map data assets of the tracker from the GSHHG shorelines and WDBII borders
// that GMT reads, checks that the sea-fill seeds fill only water, and writes the assets, a
// report of the check and (optionally) preview pictures of every view.
//
//     node tools/mapdata/generate.mjs [--out DIR] [--report FILE] [--preview DIR] [--cache DIR]
//
// --cache keeps GMT's dumps in DIR between runs.
//
// Start reading at Main() below; the recipes of the assets are in lib/assets.mjs.

import { writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { LoadShores, LoadBorders, LoadCountry, SetDumpCache } from "./lib/source.mjs";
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
        cache: null,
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
const kNorthAmericaBox = { x0: -141, y0: 7, x1: -67, y1: 69.5 };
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
        landArea: 4,
        lakeArea: 20,
        lakeFactor: 0.5,
        seeds: SeedsOf("low"),
        islandGap: 1,
        nearTolerance: 0.2,
        nearRadius: 3,
        clearance: 0.7,
        points: 780,
    });
    assets.WorldMapMedium = BuildWorld("WorldMapMedium", low, {
        landArea: 0.35,
        lakeArea: 1.5,
        lakeFactor: 0.5,
        seeds: SeedsOf("medium"),
        islandGap: 0.7,
        nearTolerance: 0.1,
        nearRadius: 2,
        clearance: 0.65,
        points: 8100,
    });
    assets.peu = BuildRegion("peu", intermediate, {
        landArea: 0.07,
        lakeArea: Infinity,
        box: kEuropeBox,
        seeds: SeedsOf("medium"),
        islandGap: 0.3,
        clearance: 0.25,
        points: 1800,
    });
    assets.pan = BuildRegion("pan", intermediate, {
        landArea: 8,
        lakeArea: Infinity,
        box: kNorthAmericaBox,
        seeds: SeedsOf("medium"),
        islandGap: 0.5,
        clearance: 0.4,
        minPieceSpan: 1,
        points: 2800,
    });
    const usaRegion = [kUSABox.x0 - 1, kUSABox.x1 + 1, kUSABox.y0 - 1, kUSABox.y1 + 1];
    assets.pus = BuildUSA(
        "pus",
        LoadShores("f"),
        LoadBorders("h", usaRegion, [1, 2]),
        LoadCountry("US"),
        {
            landArea: 0.1,
            lakeArea: 0.14,
            islandArea: 0.14,
            lakeFactor: 0.5,
            minBorderSpan: 0.5,
            joinGap: 2,
            box: kUSABox,
            seeds: SeedsOf("medium"),
            islandGap: 0.25,
            clearance: 0.25,
            points: 15800,
        },
    );
    return assets;
}

const kNames = ["WorldMapLow", "WorldMapMedium", "peu", "pan", "pus"];

function Main() {
    const opts = Options(process.argv.slice(2));
    SetDumpCache(opts.cache);
    const assets = BuildAll();
    const summary = [];
    for (const name of kNames) {
        const a = assets[name];
        const d = Describe(name, a.lines);
        const counts =
            `${String(d.polylines).padStart(4)} polylines ${String(d.points).padStart(6)} points ` +
            `${String(d.bytes).padStart(6)} bytes`;
        const extent = `x ${d.box.x0} to ${d.box.x1}  y ${d.box.y0} to ${d.box.y1}`;
        summary.push(
            `${name.padEnd(15)} ${counts}  ${extent}  ` +
                `${d.closed} closed, longest ${d.longest}; tolerance ${a.tolerance.toFixed(4)} deg, ` +
                `moved clear of seeds ${a.moved.toFixed(2)} deg`,
        );
    }
    if (opts.preview) mkdirSync(opts.preview, { recursive: true });
    const { ok, report } = SeedCheck(assets, opts.preview);
    const verdict = "Seed check: " + (ok ? "passed" : "FAILED");
    const text = ["Map data assets", ...summary, "", verdict, ...report, ""].join("\n");
    writeFileSync(opts.report, text);
    console.log(text);
    if (!ok) {
        console.error("generate.mjs: the seed check failed; see the report. No asset was written.");
        process.exit(1);
    }
    mkdirSync(opts.out, { recursive: true });
    for (const name of kNames) {
        writeFileSync(join(opts.out, `${name}.bin`), EncodeRecords(assets[name].lines));
    }
}

Main();
