// The seed check: every sea-fill seed that lies inside a view must fall on a white pixel,
// and the region the fill spreads over from it must hold no land. Each view is drawn as the
// tracker draws it (its assets, then the frame of the world), at several window sizes and
// with both pixel rounding rules, and flood-filled from the seeds of its resolution.
//
// Land is the source shorelines the assets were made from (land rings, with their lakes as
// holes), tested at each pixel's centre. A simplified coast lies up to the simplification
// tolerance away from the true one, so land pixels that close to a drawn line are slack, not
// leaks: the allowance is that tolerance in pixels plus two pixels for rounding and
// rasterising. A leak spreads over the inside of a country or continent, far from any line.

import { Raster, LandMask } from "./raster.mjs";
import { kViews, kDrawn, kSeeds, SizesOf, Projector, kBindingRule } from "./views.mjs";
import { WritePng } from "./png.mjs";

function DrawView(assets, names, W, H, pad, proj) {
    const raster = new Raster(W, H, pad);
    for (const name of names) {
        for (const line of assets[name].lines) {
            raster.Polyline(line.map(([x, y]) => [proj.px(x), proj.py(y)]));
        }
    }
    raster.Rectangle(proj.px(-1800), proj.py(900), proj.px(1800), proj.py(-900));
    return raster;
}

// Grid lines of the finished map, drawn after the fill (previews only).
function DrawGrid(raster, proj) {
    for (const x of [0, 900, -900]) {
        raster.Segment(proj.px(x), proj.py(-900), proj.px(x), proj.py(900));
    }
    for (const y of [600, 300, 0, -300, -600]) {
        raster.Segment(proj.px(-1800), proj.py(y), proj.px(1800), proj.py(y));
    }
}

function SlackPixels(assets, names, view, W, H) {
    // Map units the drawn coast may lie from the true one: the simplification tolerance, or
    // how far a coast was bent away from a seed.
    const tol = Math.max(...names.map((n) => Math.max(assets[n].tolerance, assets[n].moved))) * 10;
    return Math.ceil(tol * Math.max(W / view.ex, H / view.ey)) + 2;
}

// Runs the check for one resolution, one view, one size and rule. Returns one result per
// seed: { seed, status: "outside" | "on line" | "ok" | "FAIL", filled, land, leaked }.
function CheckOne(assets, resolution, viewName, W, H, rule, preview) {
    const view = kViews[viewName];
    const names = kDrawn[resolution][viewName];
    const proj = Projector(view, W, H, rule);
    const slack = SlackPixels(assets, names, view, W, H);
    const raster = DrawView(assets, names, W, H, slack + 1, proj);
    const base = assets[names[0]];
    const refRings = base.reference.map((ring) => ring.map(([lon, lat]) => [lon * 10, lat * 10]));
    const land = LandMask(refRings, W, H, proj);
    const dist = raster.DistanceToBlack(slack);
    const filled = new Uint8Array(W * H);
    const leakedAt = new Uint8Array(W * H);
    const results = [];
    for (const seed of kSeeds[resolution]) {
        const x = proj.px(seed.x);
        const y = proj.py(seed.y);
        if (x < 0 || y < 0 || x >= W || y >= H) {
            results.push({ seed, status: "outside", filled: 0, land: 0, leaked: 0 });
            continue;
        }
        if (raster.IsBlack(x, y)) {
            results.push({ seed, status: "on line", filled: 0, land: 0, leaked: 0 });
            continue;
        }
        const region = raster.Region(x, y);
        let landCount = 0;
        let leaked = 0;
        for (const i of region) {
            filled[i] = 1;
            if (land[i]) {
                landCount++;
                if (dist[i] > slack) {
                    leaked++;
                    leakedAt[i] = 1;
                }
            }
        }
        const seedOnLand = land[y * W + x] === 1;
        results.push({
            seed,
            status: leaked === 0 && !seedOnLand ? "ok" : "FAIL",
            filled: region.length,
            land: landCount,
            leaked,
            seedOnLand,
        });
    }
    if (preview) {
        DrawGrid(raster, proj);
        const rgb = new Uint8Array(W * H * 3);
        const picture = raster.Picture();
        for (let i = 0; i < W * H; i++) {
            let c = [255, 255, 255];
            if (filled[i]) c = (i % W) + Math.floor(i / W) & 1 ? [150, 150, 150] : [190, 190, 190];
            if (leakedAt[i]) c = [255, 0, 0];
            if (picture[i]) c = [0, 0, 0];
            rgb.set(c, i * 3);
        }
        WritePng(preview, W, H, rgb);
    }
    return { slack, results };
}

// The whole check; returns { ok, report } with the report as text lines.
export function SeedCheck(assets, previewDir) {
    const report = [];
    let ok = true;
    for (const resolution of ["low", "medium"]) {
        for (const viewName of Object.keys(kViews)) {
            const names = kDrawn[resolution][viewName];
            report.push("");
            report.push(`${resolution} resolution, ${viewName} view, drawn: ${names.join(", ")}`);
            const columns = [];
            for (const [W, H] of SizesOf(viewName)) {
                for (const rule of ["round", "trunc"]) {
                    const file = `${resolution}-${viewName}-${W}x${H}.png`;
                    const preview = previewDir && rule === kBindingRule ? `${previewDir}/${file}` : null;
                    const result = CheckOne(assets, resolution, viewName, W, H, rule, preview);
                    columns.push({ W, H, rule, ...result });
                }
            }
            report.push(
                "  seed          water                               " +
                    columns.map((c) => `${c.W}x${c.H} ${c.rule}`.padStart(16)).join(""),
            );
            report.push(
                "  (filled pixels / land pixels / land beyond slack)  " +
                    columns.map((c) => `slack ${c.slack}px`.padStart(16)).join(""),
            );
            kSeeds[resolution].forEach((seed, k) => {
                const cells = columns.map((c) => {
                    const r = c.results[k];
                    if (r.status === "outside") return "-".padStart(16);
                    const binding = c.rule === kBindingRule;
                    if (r.status !== "ok" && binding) ok = false;
                    const counts = `${r.filled}/${r.land}/${r.leaked}`;
                    const text = r.status === "on line" ? "ON LINE" : counts;
                    const mark = r.status === "ok" ? "" : binding ? "!" : "?";
                    return `${mark}${text}`.padStart(16);
                });
                if (cells.every((c) => c.trim() === "-")) return;
                const at = `(${seed.x},${seed.y})`.padEnd(13);
                report.push(`  ${at} ${seed.water.padEnd(35)}${cells.join("")}`);
            });
        }
    }
    return { ok, report };
}
