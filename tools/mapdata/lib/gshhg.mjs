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

// Ends of pieces are compared after rounding to a micro-degree: the bin edges are computed
// the same way for both neighbours, but printed with a limited number of digits.
function Key(p) {
    return `${Math.round(p[0] * 1e6)},${Math.round(p[1] * 1e6)}`;
}

// Joins pieces of one level into chains. A chain whose last point is its first is a ring.
// Returns { rings: [pts], open: [pts] }, each pts a list of [lon, lat] without the closing
// repeat for rings.
export function JoinPieces(pieces) {
    const byEnd = new Map(); // key -> list of { index, atStart }
    const add = (key, entry) => {
        if (!byEnd.has(key)) byEnd.set(key, []);
        byEnd.get(key).push(entry);
    };
    pieces.forEach((piece, index) => {
        add(Key(piece.pts[0]), { index, atStart: true });
        add(Key(piece.pts[piece.pts.length - 1]), { index, atStart: false });
    });
    const used = new Array(pieces.length).fill(false);
    const takeAt = (key) => {
        const list = byEnd.get(key) || [];
        for (const entry of list) {
            if (!used[entry.index]) return entry;
        }
        return null;
    };
    const rings = [];
    const open = [];
    for (let start = 0; start < pieces.length; start++) {
        if (used[start]) continue;
        used[start] = true;
        let chain = pieces[start].pts.slice();
        // Grow forward from the chain's end, then backward from its start.
        for (let pass = 0; pass < 2; pass++) {
            for (;;) {
                const endKey = Key(chain[chain.length - 1]);
                if (endKey === Key(chain[0]) && chain.length > 2) break;
                const next = takeAt(endKey);
                if (!next) break;
                used[next.index] = true;
                const pts = pieces[next.index].pts;
                const oriented = next.atStart ? pts : pts.slice().reverse();
                chain = chain.concat(oriented.slice(1));
            }
            if (Key(chain[chain.length - 1]) === Key(chain[0]) && chain.length > 2) break;
            chain.reverse();
        }
        if (Key(chain[chain.length - 1]) === Key(chain[0]) && chain.length > 3) {
            rings.push(chain.slice(0, -1));
        } else {
            open.push(chain);
        }
    }
    return { rings, open };
}
