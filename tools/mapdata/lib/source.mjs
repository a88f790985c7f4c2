// The source data: GSHHG shorelines and WDBII borders as GMT stores them (Debian's
// gmt-gshhg-low and gmt-gshhg-high), dumped with `gmt coast -M` and joined back into whole
// lines. Resolutions are GMT's letters: c crude, l low, i intermediate, h high.

import { execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, writeFileSync, readFileSync, existsSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { ReadDump, JoinPieces } from "./gshhg.mjs";
import { RingArea, BoundingBox } from "./geometry.mjs";

// Folder where dumps are kept between runs (the full-resolution one takes minutes), or null.
let cacheDir = null;
export function SetDumpCache(dir) {
    cacheDir = dir;
    if (dir) mkdirSync(dir, { recursive: true });
}

// Runs `gmt coast ARGS -M` in a scratch folder (GMT leaves its gmt.history file in the
// folder it runs in) and returns what it printed.
function Coast(args) {
    const name = args.join("_").replace(/[^A-Za-z0-9._-]/g, "_") + ".txt";
    const cached = cacheDir ? join(cacheDir, name) : null;
    if (cached && existsSync(cached)) return readFileSync(cached, "utf8");
    const text = RunCoast(args);
    if (cached) writeFileSync(cached, text);
    return text;
}

function RunCoast(args) {
    const dir = mkdtempSync(join(tmpdir(), "mapdata-"));
    const text = execFileSync("gmt", ["coast", ...args, "-M"], {
        cwd: dir,
        encoding: "utf8",
        maxBuffer: 1 << 30,
    });
    rmSync(dir, { recursive: true });
    return text;
}

function Dump(args) {
    const dir = mkdtempSync(join(tmpdir(), "mapdata-"));
    const path = join(dir, "dump.txt");
    writeFileSync(path, Coast(args));
    const pieces = ReadDump(path);
    rmSync(dir, { recursive: true });
    return pieces;
}

const kEdge = 180;
const OnDateline = (p) => Math.abs(Math.abs(p[0]) - kEdge) < 1e-9;

// Every shoreline of the world at one resolution, as polygons
// { level, ring, line, area, box }: `ring` is closed (for the land test), `line` is what a
// map draws. Shorelines that GMT cuts at the date line come back as chains with both ends on
// it; they are closed along it (or, for Antarctica, along the south pole), and their drawn
// line stays open because the frame of the world map runs along the date line.
//
// Lakes are real lakes only: GSHHG also keeps wide rivers as "river-lakes" (the Amazon, the
// lower Ob), which `-A+l` leaves out; drawn, they would cut across the land.
export function LoadShores(resolution) {
    const pieces = Dump(["-Rd", `-D${resolution}`, "-A0+l", "-W"]);
    const polygons = [];
    for (const level of [1, 2, 3, 4]) {
        const { rings, open } = JoinPieces(pieces.filter((p) => p.level === level));
        for (const ring of rings) {
            polygons.push({ level, ring, line: ring.concat([ring[0]]) });
        }
        for (const chain of open) {
            const a = chain[0];
            const b = chain[chain.length - 1];
            if (!OnDateline(a) || !OnDateline(b) || chain.length < 3) continue;
            let ring = chain.slice();
            if (Math.sign(a[0]) !== Math.sign(b[0])) {
                ring.push([b[0], -90], [a[0], -90]);
            }
            polygons.push({ level, ring, line: chain });
        }
    }
    for (const p of polygons) {
        p.area = Math.abs(RingArea(p.ring));
        p.box = BoundingBox(p.ring);
    }
    return polygons;
}

// WDBII keeps many borders twice, once each way, so joining the pieces gives a ring that
// runs out along the border and back. Such a round trip is kept as the open line between
// its two turns. The two copies need not share their points, so a turn is found as the
// place where the ring folds back onto itself: the points a given distance before and after
// it lie together, for every distance up to a tenth of the ring. The far turn lies half the
// ring's length away. A ring that folds nowhere is a real loop and stays closed.
function HalveRoundTrip(ring) {
    const n = ring.length;
    if (n < 4) return null;
    const along = [0];
    for (let i = 1; i <= n; i++) {
        const p = ring[i - 1];
        const q = ring[i % n];
        along.push(along[i - 1] + Math.hypot(q[0] - p[0], q[1] - p[1]));
    }
    const length = along[n];
    if (length === 0 || Math.abs(RingArea(ring)) > length * 0.002) return null;
    const at = (d) => {
        d = ((d % length) + length) % length;
        let lo = 0;
        let hi = n;
        while (hi - lo > 1) {
            const mid = (lo + hi) >> 1;
            if (along[mid] <= d) lo = mid;
            else hi = mid;
        }
        const p = ring[lo];
        const q = ring[(lo + 1) % n];
        const t = along[lo + 1] > along[lo] ? (d - along[lo]) / (along[lo + 1] - along[lo]) : 0;
        return [p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t];
    };
    // How far the ring is from folding back at arc position s (0 for a perfect fold).
    const misfit = (s) => {
        let worst = 0;
        for (let k = 1; k <= 10; k++) {
            const d = (length * k) / 100;
            const p = at(s - d);
            const q = at(s + d);
            worst = Math.max(worst, Math.hypot(p[0] - q[0], p[1] - q[1]));
        }
        return worst;
    };
    let first = 0;
    let firstMisfit = Infinity;
    for (let i = 0; i < n; i++) {
        const m = misfit(along[i]);
        if (m < firstMisfit) {
            firstMisfit = m;
            first = i;
        }
    }
    let second = -1;
    let secondMisfit = Infinity;
    for (let i = 0; i < n; i++) {
        let gap = Math.abs(along[i] - along[first]);
        gap = Math.min(gap, length - gap);
        if (gap < length * 0.45) continue;
        const m = misfit(along[i]);
        if (m < secondMisfit) {
            secondMisfit = m;
            second = i;
        }
    }
    // The copies of a border lie within a few hundred metres of each other.
    const kFoldTolerance = 0.02;
    if (second < 0 || firstMisfit > kFoldTolerance || secondMisfit > kFoldTolerance) return null;
    const [i, j] = first < second ? [first, second] : [second, first];
    return ring.slice(i, j + 1);
}

// Borders inside a region as open lines { level, line }: level 1 national, 2 state.
export function LoadBorders(resolution, region, levels) {
    const args = [`-R${region.join("/")}`, `-D${resolution}`];
    for (const level of levels) args.push(`-N${level}/thin`);
    const pieces = Dump(args);
    const lines = [];
    for (const level of levels) {
        const { rings, open } = JoinPieces(pieces.filter((p) => p.level === level));
        for (const ring of rings) {
            const half = HalveRoundTrip(ring);
            lines.push({ level, line: half || ring.concat([ring[0]]) });
        }
        for (const chain of open) lines.push({ level, line: chain });
    }
    return lines;
}

// A country's outline from the Digital Chart of the World (Debian's gmt-dcw) as rings in
// degrees east, -180 to 180. Used only to tell which state borders belong to the country.
export function LoadCountry(code) {
    const text = Coast([`-E${code}`]);
    const rings = [];
    let current = null;
    for (const line of text.split("\n")) {
        if (line.startsWith(">")) {
            current = [];
            rings.push(current);
        } else if (line.trim() !== "" && current) {
            let [lon, lat] = line.trim().split(/\s+/).map(Number);
            if (lon > 180) lon -= 360;
            current.push([lon, lat]);
        }
    }
    return rings.filter((r) => r.length >= 3);
}
