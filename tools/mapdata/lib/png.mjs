// A small PNG writer for the previews: 8-bit RGB, no filtering, zlib from Node itself.

import { deflateSync } from "node:zlib";
import { writeFileSync } from "node:fs";

const kCrcTable = (() => {
    const t = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        t[n] = c >>> 0;
    }
    return t;
})();

function Crc(buf) {
    let c = 0xffffffff;
    for (const b of buf) c = kCrcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function Chunk(type, data) {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(Crc(body));
    return Buffer.concat([len, body, crc]);
}

// rgb: Uint8Array of W * H * 3.
export function WritePng(path, W, H, rgb) {
    const raw = Buffer.alloc((W * 3 + 1) * H);
    for (let y = 0; y < H; y++) {
        raw[y * (W * 3 + 1)] = 0;
        Buffer.from(rgb.buffer, rgb.byteOffset + y * W * 3, W * 3).copy(raw, y * (W * 3 + 1) + 1);
    }
    const header = Buffer.alloc(13);
    header.writeUInt32BE(W, 0);
    header.writeUInt32BE(H, 4);
    header[8] = 8;
    header[9] = 2;
    const png = Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
        Chunk("IHDR", header),
        Chunk("IDAT", deflateSync(raw)),
        Chunk("IEND", Buffer.alloc(0)),
    ]);
    writeFileSync(path, png);
}
