// How each of the five assets is made from the source data: which shorelines and borders go
// in, how much they are simplified, and where they are cut. Each builder returns
// { name, lines (map units), tolerance (degrees), moved (degrees), reference (land rings in
// degrees), kept }: `moved` is how far coasts were bent clear of the seeds, `reference` is
// what the seed check takes as land for the views drawn with that asset.

import { SimplifyLine, SimplifyRing, ClipRing, ClipLine } from "./geometry.mjs";
import { BoundingBox, BoxesOverlap, InsideRings, MakeInsideTest } from "./geometry.mjs";
import { KeepClear, SegmentDistance } from "./geometry.mjs";
import { ToMapUnits, JoinLines } from "./records.mjs";

// Shorelines kept for an asset: land (level 1) of at least `landArea` square degrees, lakes
// (level 2) of at least `lakeArea`, and the islands in those lakes (level 3) of at least
// `islandArea`; optionally only those reaching into `box`.
//
// Islands that lie on a sea-fill seed, or closer to it than `islandGap` degrees, are left out:
// the seeds stand for open water, and an island drawn around one would keep its sea unfilled
// (Fasta Aland lies a few kilometres from the Baltic seed).
function Select(shores, params) {
    const { landArea, lakeArea, islandArea = Infinity, box = null, seeds = [], islandGap = 0 } = params;
    const min = { 1: landArea, 2: lakeArea, 3: islandArea, 4: Infinity };
    const atSeed = (p) =>
        p.level === 1 &&
        p.area < kIslandArea &&
        seeds.some(
            (s) =>
                s[0] > p.box.x0 - islandGap &&
                s[0] < p.box.x1 + islandGap &&
                s[1] > p.box.y0 - islandGap &&
                s[1] < p.box.y1 + islandGap &&
                (InsideRings([p.ring], s[0], s[1]) || RingDistance(p.ring, s) < islandGap),
        );
    const inBox = (p) => !box || BoxesOverlap(p.box, box);
    return shores.filter((p) => p.area >= min[p.level] && inBox(p) && !atSeed(p));
}

// Land smaller than this (square degrees) counts as an island; continents stay whatever lies
// near them.
const kIslandArea = 50;

function RingDistance(ring, s) {
    let best = Infinity;
    for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
        best = Math.min(best, SegmentDistance(s, ring[j], ring[i]));
    }
    return best;
}

const IsClosed = (line) => {
    const a = line[0];
    const b = line[line.length - 1];
    return line.length > 3 && a[0] === b[0] && a[1] === b[1];
};

function SimplifyAny(line, tol) {
    if (IsClosed(line)) {
        const ring = SimplifyRing(line.slice(0, -1), tol);
        return ring.concat([ring[0]]);
    }
    return SimplifyLine(line, tol);
}

// Lines in degrees to records: simplified, kept clear of the seeds, rounded to map units,
// and dropped when nothing of them is left to draw. `fit.moved` collects how far the
// clearance moved a coast (degrees), for the check's allowance.
function ToRecords(lines, tolFor, clear, fit, joinGap = 0) {
    const out = [];
    for (const item of lines) {
        let simple = SimplifyAny(item.line, tolFor(item));
        for (const seed of clear.seeds) {
            const r = KeepClear(simple, seed, clear.clearance);
            simple = r.line;
            fit.moved = Math.max(fit.moved, r.moved);
        }
        const units = ToMapUnits(simple);
        if (units.length >= 2) out.push(units);
    }
    return JoinLines(out, joinGap);
}

const CountPoints = (records) => records.reduce((n, r) => n + r.length, 0);

// The tolerance that brings the asset closest to `target` points (bisection on a log scale;
// the count falls as the tolerance grows).
function FitTolerance(build, target) {
    let lo = 0.0001;
    let hi = 5;
    if (CountPoints(build(lo)) <= target) return lo;
    for (let i = 0; i < 40; i++) {
        const mid = Math.sqrt(lo * hi);
        if (CountPoints(build(mid)) > target) lo = mid;
        else hi = mid;
    }
    return hi;
}

// Lakes, and every coast near a seed of the fill, keep more of their shape than the open
// coast: the seeds lie in narrow waters that a coarse outline would pinch shut.
function TolerancePlan(tol, params) {
    const seeds = params.seeds || [];
    const near = params.nearTolerance ?? tol;
    const radius = params.nearRadius ?? 0;
    const lakeFactor = params.lakeFactor ?? 1;
    return (item) => {
        const base = item.level >= 2 ? tol * lakeFactor : tol;
        if (!seeds.length || near >= base) return base;
        return (p) => {
            for (const s of seeds) {
                if (Math.abs(p[0] - s[0]) < radius && Math.abs(p[1] - s[1]) < radius) return near;
            }
            return base;
        };
    };
}

function Make(name, pieces, params, reference, kept) {
    const clear = { seeds: params.seeds || [], clearance: params.clearance || 0 };
    const build = (tol, fit = { moved: 0 }) =>
        ToRecords(pieces, TolerancePlan(tol, params), clear, fit, params.joinGap ?? 0);
    const tolerance = FitTolerance(build, params.points);
    const fit = { moved: 0 };
    const lines = build(tolerance, fit);
    return { name, lines, tolerance, moved: fit.moved, reference, kept };
}

export function BuildWorld(name, shores, params) {
    const kept = Select(shores, params);
    const pieces = kept.map((p) => ({ level: p.level, line: p.line }));
    return Make(name, pieces, params, kept.map((p) => p.ring), kept.length);
}

// Regional coast detail: the kept shorelines cut to `box`, then simplified piece by piece.
export function BuildRegion(name, shores, params) {
    const kept = Select(shores, params);
    const pieces = [];
    for (const p of kept) {
        for (const line of ClipRing(p.ring, params.box)) pieces.push({ level: p.level, line });
    }
    // Where a coast only grazes the edge of the region, the bit inside is left out: the
    // world map under the detail draws it anyway.
    const minSpan = params.minPieceSpan ?? 0;
    const shown = pieces.filter((piece) => {
        const bb = BoundingBox(piece.line);
        return Math.max(bb.x1 - bb.x0, bb.y1 - bb.y0) >= minSpan;
    });
    return Make(name, shown, params, kept.map((p) => p.ring), kept.length);
}

// Border lines over land only: a border is cut wherever it runs over water (the national
// border through the Great Lakes, state lines through lakes, bays and sounds), so that it
// never divides a sea or lake that the fill must reach whole. A segment stays when both its
// ends and its middle lie on land.
//
// Borders along parallels and meridians have few points, so a line is first cut into steps
// of at most `step` degrees: where it leaves the land it is then cut to within a step of the
// shore instead of losing the whole straight stretch.
function Densify(line, step) {
    const out = [line[0]];
    for (let i = 1; i < line.length; i++) {
        const a = line[i - 1];
        const b = line[i];
        const n = Math.ceil(Math.hypot(b[0] - a[0], b[1] - a[1]) / step);
        for (let k = 1; k <= n; k++) {
            out.push([a[0] + ((b[0] - a[0]) * k) / n, a[1] + ((b[1] - a[1]) * k) / n]);
        }
    }
    return out;
}

function BordersOnLand(borders, landRings) {
    const inside = MakeInsideTest(landRings);
    const onLand = (p) => inside(p[0], p[1]);
    const out = [];
    for (const raw of borders) {
        const b = { level: raw.level, line: Densify(raw.line, 0.01) };
        let run = [];
        const flags = b.line.map(onLand);
        for (let i = 0; i < b.line.length; i++) {
            const ok = flags[i] && (i === 0 || flags[i - 1]);
            const p = b.line[i];
            const q = i > 0 ? b.line[i - 1] : p;
            const mid = [(p[0] + q[0]) / 2, (p[1] + q[1]) / 2];
            if (i > 0 && ok && onLand(mid)) {
                if (run.length === 0) run.push(b.line[i - 1]);
                run.push(b.line[i]);
            } else {
                if (run.length >= 2) out.push({ level: 0, line: run });
                run = [];
            }
        }
        if (run.length >= 2) out.push({ level: 0, line: run });
    }
    return out;
}

// The U.S.A. detail, drawn alone in its view: every shore in the view (also Canada's and
// Mexico's, so that the Gulf and the lakes are closed against them), the national borders
// and the states' borders on land. State borders of other countries are left out.
export function BuildUSA(name, shores, borders, country, params) {
    const kept = Select(shores, params);
    const shoreRings = kept.map((p) => p.ring);
    const landRings = shoreRings.filter((r) => BoxesOverlap(BoundingBox(r), params.box));
    const pieces = [];
    for (const p of kept) {
        for (const line of ClipRing(p.ring, params.box)) pieces.push({ level: p.level, line });
    }
    const countryRings = country
        .filter((r) => BoxesOverlap(BoundingBox(r), params.box))
        .map((r) => SimplifyRing(r, 0.002));
    const inCountry = MakeInsideTest(countryRings);
    const ours = borders.filter((b) => {
        if (b.level === 1) return true;
        const mid = b.line[Math.floor(b.line.length / 2)];
        return inCountry(mid[0], mid[1]);
    });
    const clipped = [];
    for (const b of ours) {
        for (const line of ClipLine(b.line, params.box)) clipped.push({ level: b.level, line });
    }
    // Bits of border smaller than a few pixels of the view (round trips around river
    // islands, stubs left where a border meets the water) are not worth a polyline.
    const minSpan = params.minBorderSpan ?? 0;
    const land = BordersOnLand(clipped, landRings).filter((b) => {
        const bb = BoundingBox(b.line);
        return Math.max(bb.x1 - bb.x0, bb.y1 - bb.y0) >= minSpan;
    });
    const all = pieces.concat(land);
    return Make(name, all, params, shoreRings, kept.length);
}
