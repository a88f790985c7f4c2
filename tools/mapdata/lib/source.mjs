// The source data: GSHHG shorelines and WDBII borders as GMT stores them (Debian's
// gmt-gshhg-low and gmt-gshhg-high), dumped with `gmt coast -M` and joined back into whole
// lines. Resolutions are GMT's letters: c crude, l low, i intermediate, h high.

import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { ReadDump, JoinPieces } from "./gshhg.mjs";
import { RingArea, BoundingBox } from "./geometry.mjs";

// Runs `gmt coast ARGS -M` in a scratch folder (GMT leaves its gmt.history file in the
// folder it runs in) and returns what it printed.
function Coast(args) {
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
export function LoadShores(resolution) {
    const pieces = Dump(["-Rd", `-D${resolution}`, "-W"]);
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

// Borders inside a region as open lines { level, line }: level 1 national, 2 state.
export function LoadBorders(resolution, region, levels) {
    const args = [`-R${region.join("/")}`, `-D${resolution}`];
    for (const level of levels) args.push(`-N${level}/thin`);
    const pieces = Dump(args);
    const lines = [];
    for (const level of levels) {
        const { rings, open } = JoinPieces(pieces.filter((p) => p.level === level));
        for (const ring of rings) lines.push({ level, line: ring.concat([ring[0]]) });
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
