// Plane geometry on lines of [x, y] points: areas, Douglas-Peucker simplification,
// clipping to a box, and the even-odd point-in-ring rule. Coordinates are whatever the
// caller uses (degrees or map units); the map is a plain longitude/latitude projection, so
// distances in degrees are distances on the map.

// Signed area of a ring (positive counter-clockwise), in the square of its units.
export function RingArea(ring) {
    let sum = 0;
    for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
        sum += (ring[j][0] - ring[i][0]) * (ring[j][1] + ring[i][1]);
    }
    return sum / 2;
}

export function BoundingBox(pts) {
    const box = { x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity };
    for (const [x, y] of pts) {
        box.x0 = Math.min(box.x0, x);
        box.y0 = Math.min(box.y0, y);
        box.x1 = Math.max(box.x1, x);
        box.y1 = Math.max(box.y1, y);
    }
    return box;
}

export function SegmentDistance(p, a, b) {
    const dx = b[0] - a[0];
    const dy = b[1] - a[1];
    const len2 = dx * dx + dy * dy;
    let t = len2 > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / len2 : 0;
    t = Math.max(0, Math.min(1, t));
    return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// Douglas-Peucker on an open line: keeps both ends and every point needed so that no
// dropped point lies farther than its tolerance from the simplified line. `tol` is a number
// or a function of the point, so that some stretches of coast can keep more of their shape.
// Iterative, so that lines of a hundred thousand points do not exhaust the stack.
export function SimplifyLine(pts, tol) {
    if (pts.length <= 2) return pts.slice();
    const tolOf = typeof tol === "function" ? pts.map(tol) : null;
    const keep = new Uint8Array(pts.length);
    keep[0] = keep[pts.length - 1] = 1;
    const stack = [[0, pts.length - 1]];
    while (stack.length) {
        const [first, last] = stack.pop();
        let worst = -1;
        let worstRatio = 1;
        for (let i = first + 1; i < last; i++) {
            const t = tolOf ? tolOf[i] : tol;
            const ratio = SegmentDistance(pts[i], pts[first], pts[last]) / t;
            if (ratio > worstRatio) {
                worstRatio = ratio;
                worst = i;
            }
        }
        if (worst >= 0) {
            keep[worst] = 1;
            stack.push([first, worst], [worst, last]);
        }
    }
    return pts.filter((_, i) => keep[i]);
}

// Douglas-Peucker on a ring (given without its closing repeat): the ring is cut at its first
// point and at the point farthest from it, and both halves are simplified. The result is
// again a ring without the closing repeat; it has at least three points when the ring has.
export function SimplifyRing(ring, tol) {
    if (ring.length <= 3) return ring.slice();
    let far = 1;
    let farDist = -1;
    for (let i = 1; i < ring.length; i++) {
        const d = Math.hypot(ring[i][0] - ring[0][0], ring[i][1] - ring[0][1]);
        if (d > farDist) {
            farDist = d;
            far = i;
        }
    }
    const a = SimplifyLine(ring.slice(0, far + 1), tol);
    const b = SimplifyLine(ring.slice(far).concat([ring[0]]), tol);
    let out = a.concat(b.slice(1, -1));
    if (out.length < 3) {
        // A ring smaller than the tolerance keeps the three points that span it best.
        const third = Math.floor((far + ring.length) / 2) % ring.length;
        out = [ring[0], ring[far], ring[third === far ? 0 : third]];
    }
    return out;
}

// Liang-Barsky: the part of segment a-b inside the box, as [t0, t1] or null.
function ClipSegment(a, b, box) {
    let t0 = 0;
    let t1 = 1;
    const dx = b[0] - a[0];
    const dy = b[1] - a[1];
    const tests = [
        [-dx, a[0] - box.x0],
        [dx, box.x1 - a[0]],
        [-dy, a[1] - box.y0],
        [dy, box.y1 - a[1]],
    ];
    for (const [p, q] of tests) {
        if (p === 0) {
            if (q < 0) return null;
        } else {
            const r = q / p;
            if (p < 0) {
                if (r > t1) return null;
                if (r > t0) t0 = r;
            } else {
                if (r < t0) return null;
                if (r < t1) t1 = r;
            }
        }
    }
    return [t0, t1];
}

// Cuts an open line to the box: the parts inside, each an open line that starts and ends
// on the box edge unless the line itself starts or ends inside.
export function ClipLine(pts, box) {
    const out = [];
    let current = null;
    const at = (a, b, t) => [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];
    for (let i = 0; i + 1 < pts.length; i++) {
        const a = pts[i];
        const b = pts[i + 1];
        const span = ClipSegment(a, b, box);
        if (!span) {
            if (current) out.push(current);
            current = null;
            continue;
        }
        const p = span[0] > 0 ? at(a, b, span[0]) : a;
        const q = span[1] < 1 ? at(a, b, span[1]) : b;
        if (!current || span[0] > 0) {
            if (current) out.push(current);
            current = [p];
        }
        current.push(q);
        if (span[1] < 1) {
            out.push(current);
            current = null;
        }
    }
    if (current) out.push(current);
    return out.filter((line) => line.length >= 2);
}

// A ring as a closed line (its first point repeated at the end), clipped to the box. A ring
// wholly inside stays one closed line; one that crosses the edge becomes open pieces, joined
// where the ring's start point happens to lie inside.
export function ClipRing(ring, box) {
    const closed = ring.concat([ring[0]]);
    const pieces = ClipLine(closed, box);
    if (pieces.length >= 2) {
        const first = pieces[0];
        const last = pieces[pieces.length - 1];
        const same = (p, q) => p[0] === q[0] && p[1] === q[1];
        if (same(first[0], ring[0]) && same(last[last.length - 1], ring[0])) {
            pieces[0] = last.concat(first.slice(1));
            pieces.pop();
        }
    }
    return pieces;
}

export function BoxesOverlap(a, b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Even-odd rule over a set of rings: true when the point lies inside an odd number of them.
export function InsideRings(rings, x, y) {
    let inside = false;
    for (const ring of rings) {
        for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
            const [xi, yi] = ring[i];
            const [xj, yj] = ring[j];
            if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// The even-odd test of InsideRings for many points against large rings: edges are sorted
// into horizontal bands, so a test looks only at the edges of its own band.
export function MakeInsideTest(rings, band = 0.05) {
    const bands = new Map();
    for (const ring of rings) {
        for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
            const a = ring[j];
            const b = ring[i];
            const lo = Math.floor(Math.min(a[1], b[1]) / band);
            const hi = Math.floor(Math.max(a[1], b[1]) / band);
            for (let k = lo; k <= hi; k++) {
                if (!bands.has(k)) bands.set(k, []);
                bands.get(k).push(a[0], a[1], b[0], b[1]);
            }
        }
    }
    return (x, y) => {
        const edges = bands.get(Math.floor(y / band));
        if (!edges) return false;
        let inside = false;
        for (let e = 0; e < edges.length; e += 4) {
            const xi = edges[e];
            const yi = edges[e + 1];
            const xj = edges[e + 2];
            const yj = edges[e + 3];
            if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

// Distance in the larger of the two axes (the square metric of pixels): a point this far
// from a seed in degrees is at least that far in pixels along one axis of a view whose
// pixels are that many degrees wide and high.
const Square = (dx, dy) => Math.max(Math.abs(dx), Math.abs(dy));

// The point of segment a-b nearest to p in the square metric (the distance is convex along
// the segment, so a ternary search finds it).
function NearestSquare(p, a, b) {
    let lo = 0;
    let hi = 1;
    const at = (t) => Square(a[0] + t * (b[0] - a[0]) - p[0], a[1] + t * (b[1] - a[1]) - p[1]);
    for (let k = 0; k < 60; k++) {
        const m1 = lo + (hi - lo) / 3;
        const m2 = hi - (hi - lo) / 3;
        if (at(m1) <= at(m2)) hi = m2;
        else lo = m1;
    }
    const t = (lo + hi) / 2;
    return { t, d: at(t) };
}

// Moves q straight away from p until it is `clearance` from p in the square metric.
function PushOut(p, q, clearance, fallback) {
    let dx = q[0] - p[0];
    let dy = q[1] - p[1];
    if (Square(dx, dy) < 1e-9) [dx, dy] = fallback;
    const k = clearance / Square(dx, dy);
    return [p[0] + dx * k, p[1] + dy * k];
}

// Bends a line away from a point so that it passes no nearer than `clearance` in the square
// metric: points too near are moved straight out to the clearance, and where a segment
// still comes closer, a vertex is put on it at its nearest point and moved out the same
// way; repeated until the line keeps clear. The sea-fill seeds lie in narrow waters, and a
// coast drawn through a seed's pixel would leave that water unfilled. Returns the line and
// how far it was moved (0 when it was clear already).
export function KeepClear(line, point, clearance) {
    let moved = 0;
    let out = line.map((q) => {
        const d = Square(q[0] - point[0], q[1] - point[1]);
        if (d >= clearance) return q;
        moved = Math.max(moved, clearance - d);
        return PushOut(point, q, clearance, [1, 0]);
    });
    for (let pass = 0; pass < 12; pass++) {
        const next = [out[0]];
        let changed = false;
        for (let i = 0; i + 1 < out.length; i++) {
            const a = out[i];
            const b = out[i + 1];
            const near =
                Math.min(a[0], b[0]) - clearance < point[0] &&
                Math.max(a[0], b[0]) + clearance > point[0] &&
                Math.min(a[1], b[1]) - clearance < point[1] &&
                Math.max(a[1], b[1]) + clearance > point[1];
            if (near) {
                const { t, d } = NearestSquare(point, a, b);
                if (t > 1e-6 && t < 1 - 1e-6 && d < clearance * 0.999) {
                    const q = [a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])];
                    // A segment through the point itself turns to its left.
                    next.push(PushOut(point, q, clearance, [a[1] - b[1], b[0] - a[0]]));
                    moved = Math.max(moved, clearance - d);
                    changed = true;
                }
            }
            next.push(b);
        }
        out = next;
        if (!changed) break;
    }
    return { line: out, moved };
}
