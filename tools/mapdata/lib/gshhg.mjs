// Reading GMT's dumps of the GSHHG shorelines and WDBII borders, and putting the pieces back
// together. `gmt coast -M` writes every line cut into the pieces of GMT's storage bins; a
// piece ends where it leaves its bin and the next piece starts on the same point. Joining
// pieces whose ends meet gives back the whole shorelines (closed rings) and borders.

import { readFileSync } from "node:fs";

// One dump file to a list of pieces { level, pts: [[lon, lat], ...] }. The header of each
// piece ("> Shore Bin # 12, Level 2") carries the hierarchy level: 1 land, 2 lake,
// 3 island in a lake, 4 pond on such an island; for borders 1 national, 2 state.
export function ReadDump(path) {
    const pieces = [];
    let current = null;
    for (const line of readFileSync(path, "utf8").split("\n")) {
        if (line.startsWith(">")) {
            const m = /Level\s+(\d+)/.exec(line);
            current = { level: m ? Number(m[1]) : 0, pts: [] };
            pieces.push(current);
        } else if (line.trim() !== "" && current) {
            const [lon, lat] = line.trim().split(/\s+/).map(Number);
            current.pts.push([lon, lat]);
        }
    }
    return pieces.filter((p) => p.pts.length >= 2);
}

// Joins pieces of one level into chains. A chain whose last point is its first is a ring.
// Shoreline pieces meet exactly (the bin edges are computed the same way for both
// neighbours); border pieces of neighbouring bins are stored apart by a few hundred metres,
// so they are joined to the nearest free end within `tol` degrees.
// Returns { rings: [pts], open: [pts] }, each pts a list of [lon, lat] without the closing
// repeat for rings.
export function JoinPieces(pieces, tol = 1e-6) {
    const cell = Math.max(tol, 1e-6);
    const cellOf = (p) => [Math.floor(p[0] / cell), Math.floor(p[1] / cell)];
    const grid = new Map();
    const add = (p, entry) => {
        const [cx, cy] = cellOf(p);
        const k = `${cx},${cy}`;
        if (!grid.has(k)) grid.set(k, []);
        grid.get(k).push(entry);
    };
    pieces.forEach((piece, index) => {
        const first = piece.pts[0];
        const last = piece.pts[piece.pts.length - 1];
        add(first, { index, atStart: true, p: first });
        add(last, { index, atStart: false, p: last });
    });
    const used = new Array(pieces.length).fill(false);
    const dist = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);
    const nearestFree = (p) => {
        const [cx, cy] = cellOf(p);
        let best = null;
        let bestDist = tol;
        for (let dx = -1; dx <= 1; dx++) {
            for (let dy = -1; dy <= 1; dy++) {
                for (const entry of grid.get(`${cx + dx},${cy + dy}`) || []) {
                    if (used[entry.index]) continue;
                    const d = dist(entry.p, p);
                    if (d <= bestDist) {
                        bestDist = d;
                        best = entry;
                    }
                }
            }
        }
        return best;
    };
    const closes = (chain) => chain.length > 3 && dist(chain[0], chain[chain.length - 1]) <= tol;
    const rings = [];
    const open = [];
    for (let start = 0; start < pieces.length; start++) {
        if (used[start]) continue;
        used[start] = true;
        let chain = pieces[start].pts.slice();
        // Grow forward from the chain's end, then backward from its start.
        for (let pass = 0; pass < 2 && !closes(chain); pass++) {
            for (;;) {
                const end = chain[chain.length - 1];
                const next = nearestFree(end);
                // A free end nearer than the chain's own start continues it; otherwise a
                // chain that has come round to its start is a ring.
                if (!next || (closes(chain) && dist(chain[0], end) <= dist(next.p, end))) break;
                used[next.index] = true;
                const pts = pieces[next.index].pts;
                const oriented = next.atStart ? pts : pts.slice().reverse();
                const same = dist(oriented[0], end) < 1e-9;
                chain = chain.concat(same ? oriented.slice(1) : oriented);
            }
            if (closes(chain)) break;
            chain.reverse();
        }
        if (closes(chain)) {
            const last = chain[chain.length - 1];
            rings.push(dist(last, chain[0]) < 1e-9 ? chain.slice(0, -1) : chain);
        } else {
            open.push(chain);
        }
    }
    return { rings, open };
}
