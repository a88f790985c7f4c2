// The MAPDATA record format: little-endian signed 16-bit words, a count N and N points x
// then y in map units (tenths of a degree, x = east longitude * 10, y = north latitude * 10),
// repeated, and a count of 0 at the end.

// A line in degrees to map units: rounded to the nearest tenth of a degree, with points that
// round onto their predecessor dropped. Lines left with fewer than two points are dropped by
// the caller (a record of one point draws nothing).
export function ToMapUnits(line) {
    const out = [];
    for (const [lon, lat] of line) {
        const p = [Math.round(lon * 10), Math.round(lat * 10)];
        const last = out[out.length - 1];
        if (!last || last[0] !== p[0] || last[1] !== p[1]) out.push(p);
    }
    return out;
}

export function EncodeRecords(lines) {
    const words = [];
    for (const line of lines) {
        words.push(line.length);
        for (const [x, y] of line) words.push(x, y);
    }
    words.push(0);
    const buf = Buffer.alloc(words.length * 2);
    words.forEach((w, i) => buf.writeInt16LE(w, i * 2));
    return buf;
}

export function DecodeRecords(buf) {
    const lines = [];
    let at = 0;
    for (;;) {
        const n = buf.readInt16LE(at);
        at += 2;
        if (n === 0) break;
        const line = [];
        for (let i = 0; i < n; i++, at += 4) {
            line.push([buf.readInt16LE(at), buf.readInt16LE(at + 2)]);
        }
        lines.push(line);
    }
    return lines;
}

export function Describe(name, lines) {
    let points = 0;
    let longest = 0;
    let closed = 0;
    const box = { x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity };
    for (const line of lines) {
        points += line.length;
        longest = Math.max(longest, line.length);
        const a = line[0];
        const b = line[line.length - 1];
        if (line.length > 2 && a[0] === b[0] && a[1] === b[1]) closed++;
        for (const [x, y] of line) {
            box.x0 = Math.min(box.x0, x);
            box.y0 = Math.min(box.y0, y);
            box.x1 = Math.max(box.x1, x);
            box.y1 = Math.max(box.y1, y);
        }
    }
    const bytes = 2 + lines.length * 2 + points * 4;
    return { name, polylines: lines.length, points, bytes, closed, longest, box };
}

// Joins open lines that meet end to end into longer ones (a border that GMT keeps in
// pieces, borders meeting at a junction), so that each polyline goes to the window system in
// one call. Ends up to `gap` map units apart are joined (with a short segment between them:
// the three borders of a junction do not always share its point). Closed lines stay as
// they are.
export function JoinLines(lines, gap = 0) {
    const key = (p) => `${p[0]},${p[1]}`;
    const isClosed = (l) => l.length > 2 && key(l[0]) === key(l[l.length - 1]);
    const closed = lines.filter(isClosed);
    const open = lines.filter((l) => !isClosed(l));
    const ends = [];
    open.forEach((l, i) => {
        ends.push({ i, atStart: true, p: l[0] }, { i, atStart: false, p: l[l.length - 1] });
    });
    const used = new Array(open.length).fill(false);
    const take = (p) => {
        let best = null;
        let bestGap = gap + 0.5;
        for (const e of ends) {
            if (used[e.i]) continue;
            const d = Math.max(Math.abs(e.p[0] - p[0]), Math.abs(e.p[1] - p[1]));
            if (d < bestGap) {
                bestGap = d;
                best = e;
            }
        }
        return best;
    };
    const out = [];
    for (let s = 0; s < open.length; s++) {
        if (used[s]) continue;
        used[s] = true;
        let chain = open[s].slice();
        for (let pass = 0; pass < 2; pass++) {
            for (;;) {
                if (isClosed(chain)) break;
                const end = chain[chain.length - 1];
                const next = take(end);
                if (!next) break;
                used[next.i] = true;
                const pts = next.atStart ? open[next.i] : open[next.i].slice().reverse();
                chain = chain.concat(key(pts[0]) === key(end) ? pts.slice(1) : pts);
            }
            if (isClosed(chain)) break;
            chain.reverse();
        }
        out.push(chain);
    }
    return closed.concat(out);
}
