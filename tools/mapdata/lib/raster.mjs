// A monochrome picture drawn the way the tracker's window layer draws the map (src/win/gdi):
// polylines as 8-connected segments that leave out each segment's last point, the frame as a
// rectangle outline whose right and bottom edges lie one pixel inside its corner points,
// and a 4-connected flood fill bounded by black and by the picture's edge.

// The picture is kept with a margin of `pad` pixels on every side: lines are drawn into the
// margin as well, so that the distance of a pixel to the nearest line also counts lines that
// run just outside the picture. The fill stays inside the picture.
// The nearest pixel to t * d / n along the shorter axis, a half going towards the end.
const Along = (t, d, n) => Math.sign(d) * Math.floor((2 * t * Math.abs(d) + n) / (2 * n));

export class Raster {
    constructor(W, H, pad = 0) {
        this.W = W;
        this.H = H;
        this.pad = pad;
        this.PW = W + 2 * pad;
        this.PH = H + 2 * pad;
        this.px = new Uint8Array(this.PW * this.PH); // 0 white, 1 black
    }
    Set(x, y) {
        const X = x + this.pad;
        const Y = y + this.pad;
        if (X >= 0 && Y >= 0 && X < this.PW && Y < this.PH) this.px[Y * this.PW + X] = 1;
    }
    // The window layer's line, an 8-connected Bresenham line: it lights A + t * step for
    // t = 0 .. n - 1, n being the longer span, so B itself stays unlit; along the shorter
    // axis the exact position is rounded to the nearest pixel, a half towards B.
    Segment(x0, y0, x1, y1) {
        // Segments wholly off one side of the picture show nothing.
        const lo = -this.pad;
        if ((x0 < lo && x1 < lo) || (y0 < lo && y1 < lo)) return;
        const right = this.W + this.pad;
        const bottom = this.H + this.pad;
        if ((x0 >= right && x1 >= right) || (y0 >= bottom && y1 >= bottom)) return;
        const dx = x1 - x0;
        const dy = y1 - y0;
        const n = Math.max(Math.abs(dx), Math.abs(dy));
        for (let t = 0; t < n; t++) {
            const ox = Math.abs(dx) === n ? t * Math.sign(dx) : Along(t, dx, n);
            const oy = Math.abs(dy) === n ? t * Math.sign(dy) : Along(t, dy, n);
            this.Set(x0 + ox, y0 + oy);
        }
    }
    Polyline(points) {
        for (let i = 0; i + 1 < points.length; i++) {
            this.Segment(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]);
        }
    }
    Rectangle(x0, y0, x1, y1) {
        const l = Math.min(x0, x1);
        const r = Math.max(x0, x1) - 1;
        const t = Math.min(y0, y1);
        const b = Math.max(y0, y1) - 1;
        for (let x = l; x <= r; x++) {
            this.Set(x, t);
            this.Set(x, b);
        }
        for (let y = t; y <= b; y++) {
            this.Set(l, y);
            this.Set(r, y);
        }
    }
    // Pixels of the picture itself (without the margin), 0 white and 1 black, row by row.
    Picture() {
        const out = new Uint8Array(this.W * this.H);
        for (let y = 0; y < this.H; y++) {
            const from = (y + this.pad) * this.PW + this.pad;
            out.set(this.px.subarray(from, from + this.W), y * this.W);
        }
        return out;
    }
    IsBlack(x, y) {
        return this.px[(y + this.pad) * this.PW + x + this.pad] === 1;
    }
    // The 4-connected white region around (x, y) inside the picture, as a list of picture
    // pixel indices (y * W + x).
    Region(x, y) {
        const { W, H } = this;
        const pic = this.Picture();
        const seen = new Uint8Array(W * H);
        const out = [];
        if (pic[y * W + x]) return out;
        const stack = [y * W + x];
        seen[y * W + x] = 1;
        while (stack.length) {
            const i = stack.pop();
            out.push(i);
            const cx = i % W;
            const cy = (i - cx) / W;
            const visit = (j) => {
                if (!seen[j] && pic[j] === 0) {
                    seen[j] = 1;
                    stack.push(j);
                }
            };
            if (cx > 0) visit(i - 1);
            if (cx + 1 < W) visit(i + 1);
            if (cy > 0) visit(i - W);
            if (cy + 1 < H) visit(i + W);
        }
        return out;
    }
    // Chebyshev distance of every picture pixel to the nearest black one, margin included,
    // counted up to `cap` (pixels farther away get cap + 1).
    DistanceToBlack(cap) {
        const { PW, PH } = this;
        const dist = new Uint16Array(PW * PH).fill(cap + 1);
        let frontier = [];
        for (let i = 0; i < PW * PH; i++) {
            if (this.px[i]) {
                dist[i] = 0;
                frontier.push(i);
            }
        }
        for (let d = 1; d <= cap && frontier.length; d++) {
            const next = [];
            for (const i of frontier) {
                const cx = i % PW;
                const cy = (i - cx) / PW;
                for (let oy = -1; oy <= 1; oy++) {
                    for (let ox = -1; ox <= 1; ox++) {
                        const x = cx + ox;
                        const y = cy + oy;
                        if (x < 0 || y < 0 || x >= PW || y >= PH) continue;
                        const j = y * PW + x;
                        if (dist[j] > d) {
                            dist[j] = d;
                            next.push(j);
                        }
                    }
                }
            }
            frontier = next;
        }
        const out = new Uint16Array(this.W * this.H);
        for (let y = 0; y < this.H; y++) {
            const from = (y + this.pad) * PW + this.pad;
            out.set(dist.subarray(from, from + this.W), y * this.W);
        }
        return out;
    }
}

// Land of the picture: 1 where a pixel's centre lies inside an odd number of the rings
// (land rings with their lakes and the islands in those). Rings are in map units.
export function LandMask(rings, W, H, proj) {
    const rows = Array.from({ length: H }, () => []);
    const rowY = new Float64Array(H);
    for (let r = 0; r < H; r++) rowY[r] = proj.mapY(r);
    // Rows run from top (high Y) to bottom; row r's centre is at rowY[r].
    const rowOf = (Y) => (proj.mapY(0) - Y) / (proj.mapY(0) - proj.mapY(1));
    for (const ring of rings) {
        for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
            const [xa, ya] = ring[j];
            const [xb, yb] = ring[i];
            if (ya === yb) continue;
            const lo = Math.max(0, Math.ceil(rowOf(Math.max(ya, yb))));
            const hi = Math.min(H - 1, Math.floor(rowOf(Math.min(ya, yb))));
            for (let r = lo; r <= hi; r++) {
                const Y = rowY[r];
                if (ya > Y === yb > Y) continue;
                rows[r].push(xa + ((Y - ya) * (xb - xa)) / (yb - ya));
            }
        }
    }
    const mask = new Uint8Array(W * H);
    const colOf = (X) => (X - proj.mapX(0)) / (proj.mapX(1) - proj.mapX(0));
    for (let r = 0; r < H; r++) {
        const xs = rows[r].sort((a, b) => a - b);
        for (let k = 0; k + 1 < xs.length; k += 2) {
            const c0 = Math.max(0, Math.ceil(colOf(xs[k])));
            const c1 = Math.min(W - 1, Math.floor(colOf(xs[k + 1]) - 1e-9));
            for (let c = c0; c <= c1; c++) mask[r * W + c] = 1;
        }
    }
    return mask;
}
