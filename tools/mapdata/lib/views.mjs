// The four map choices with their projections, which assets each draws at each resolution,
// and the two tables of sea-fill seeds, as the tracker uses them.

export const kViews = {
    World: { ox: -1850, oy: 950, ex: 3800, ey: 1900 },
    Europe: { ox: -250, oy: 720, ex: 600, ey: 380 },
    NorthAmerica: { ox: -1700, oy: 750, ex: 1200, ey: 600 },
    USA: { ox: -1250, oy: 500, ex: 600, ey: 250 },
};

// Assets drawn, in order, by resolution and map choice.
export const kDrawn = {
    low: {
        World: ["WorldMapLow"],
        Europe: ["WorldMapLow"],
        NorthAmerica: ["WorldMapLow"],
        USA: ["WorldMapLow"],
    },
    medium: {
        World: ["WorldMapMedium"],
        Europe: ["WorldMapMedium", "peu"],
        NorthAmerica: ["WorldMapMedium", "pan"],
        USA: ["pus"],
    },
};

const kSeedsLowTable = [
    [0, 600, "North Sea and the connected oceans"],
    [200, 350, "Mediterranean"],
    [200, 600, "Baltic"],
    [325, 450, "Black Sea"],
    [510, 280, "Persian Gulf"],
    [520, 388, "Caspian Sea"],
    [392, 195, "Red Sea"],
    [380, 654, "White Sea"],
    [-870, 425, "Lake Michigan"],
    [-880, 480, "Lake Superior"],
    [-775, 300, "Atlantic off Florida"],
    [-900, 280, "Gulf of Mexico"],
    [-1140, 300, "Gulf of California"],
    [-1170, 300, "Pacific off Baja California"],
];

export const kSeeds = {
    low: kSeedsLowTable.map(([x, y, water]) => ({ x, y, water })),
    medium: kSeedsLowTable
        .slice(0, 8)
        .concat([
            [-875, 425, "Lake Michigan"],
            [-880, 480, "Lake Superior"],
            [-900, 280, "Gulf of Mexico"],
        ])
        .map(([x, y, water]) => ({ x, y, water })),
};

// Window sizes the check draws each view at: 760 x 380 (two pixels a degree over the world
// view's 380 by 190 degrees), larger ones, one of another shape (the map is stretched to the
// window), and a small one. The world view's small window is 640 x 320: at 400 x 200 a pixel
// is almost a degree, and Lake Michigan, where two seeds lie, is not two pixels wide.
export function SizesOf(viewName) {
    const small = viewName === "World" ? [640, 320] : [400, 200];
    return [small, [760, 380], [1024, 512], [1280, 600]];
}

// Map units to pixels. The window layer rounds to the nearest pixel, a half up
// (src/win/gdi/MapMode.cpp); the check holds the assets to that rule. It also runs with
// truncation toward zero, the other rule a window system might use, and reports that run
// for information.
export const kRules = {
    round: (v) => Math.floor(v + 0.5),
    trunc: (v) => Math.trunc(v),
};
export const kBindingRule = "round";

export function Projector(view, W, H, rule) {
    const r = kRules[rule];
    return {
        px: (X) => r(((X - view.ox) * W) / view.ex),
        py: (Y) => r(((view.oy - Y) * H) / view.ey),
        // Pixel centre back to map units, for the land test.
        mapX: (c) => view.ox + ((c + 0.5) * view.ex) / W,
        mapY: (r2) => view.oy - ((r2 + 0.5) * view.ey) / H,
    };
}
