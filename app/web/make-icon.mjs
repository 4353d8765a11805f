// Paints the home-screen icon (a pizza on the game's dark blue) as PNG files, so the page needs
// no image file: the web build runs it with emscripten's node.
//   node app/web/make-icon.mjs OUT_DIR SIZE...      writes OUT_DIR/icon-SIZE.png for each size
// The picture fills the whole square (a launcher cuts its own shape); the pizza stays inside the
// middle 80 %, the part every launcher's mask keeps.
import { mkdirSync, renameSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { deflateSync } from 'node:zlib';

// The picture on a 512-unit square, painted in order: [colour, inside(x, y)].
const circle = (cx, cy, r) => (x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
// The slice of cheese: the sauce's circle between two directions (degrees, clockwise from +x).
const sector = (cx, cy, r, from, to) => (x, y) => {
  if (!circle(cx, cy, r)(x, y)) return false;
  const a = (Math.atan2(y - cy, x - cx) * 180) / Math.PI;
  return a >= from && a <= to;
};
const SHAPES = [
  [[0xe0, 0xa2, 0x4a], circle(256, 256, 176)],       // crust
  [[0xc8, 0x43, 0x2b], circle(256, 256, 150)],       // sauce
  [[0xf2, 0xc9, 0x6b], sector(256, 256, 150, -90, 30)],  // cheese
  [[0x7a, 0x1f, 0x14], circle(200, 210, 22)],        // pepperoni
  [[0x7a, 0x1f, 0x14], circle(300, 320, 22)],
  [[0x7a, 0x1f, 0x14], circle(190, 320, 18)],
  [[0x3f, 0x6b, 0x2a], circle(318, 190, 14)],        // basil
];
const BACKGROUND = [0x1d, 0x27, 0x33];

// Opaque RGB rows of a size x size icon; each pixel is the mean of 4 x 4 samples, so the edges
// are smooth at any size.
export function paint(size) {
  const n = 4;
  const rows = [];
  for (let py = 0; py < size; py++) {
    const row = Buffer.alloc(size * 3);
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < n; sy++) {
        for (let sx = 0; sx < n; sx++) {
          const x = ((px + (sx + 0.5) / n) * 512) / size;
          const y = ((py + (sy + 0.5) / n) * 512) / size;
          let colour = BACKGROUND;
          for (const [c, inside] of SHAPES) if (inside(x, y)) colour = c;
          for (let k = 0; k < 3; k++) sum[k] += colour[k];
        }
      }
      for (let k = 0; k < 3; k++) row[px * 3 + k] = Math.round(sum[k] / (n * n));
    }
    rows.push(row);
  }
  return rows;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, i) => {
  let c = i;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A PNG file (8-bit RGB, no filtering) of the rows paint() gives.
export function encodePng(rows) {
  const height = rows.length, width = rows[0].length / 3;
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bits per sample
  header[9] = 2;  // colour type: RGB
  const raw = Buffer.concat(rows.flatMap((row) => [Buffer.from([0]), row]));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [out, ...sizes] = process.argv.slice(2);
  if (!out || !sizes.length || sizes.some((s) => !/^[0-9]{2,4}$/.test(s))) {
    console.error('usage: node make-icon.mjs OUT_DIR SIZE... (sizes in pixels, 10 to 9999)');
    process.exit(2);
  }
  mkdirSync(out, { recursive: true });
  for (const s of sizes) {
    const file = path.join(out, `icon-${s}.png`);
    writeFileSync(`${file}.part`, encodePng(paint(Number(s))));
    renameSync(`${file}.part`, file);  // a stopped build leaves no half-written icon behind
  }
}
