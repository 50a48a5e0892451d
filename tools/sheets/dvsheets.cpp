// Contact sheets of the archive's animations, for looking at what the game draws:
//   dvsheets ARCHIVE OUT_DIR [MEMBER...]
// Every animation member of "game/data/compress/xml_bin/" (or only the named members) is
// played through AESprite as a menu element plays it (unbatched, screen space) on a
// 1536 x 1536 canvas with the composition's origin at its centre. For every composition the
// first frame and the middle frame are drawn, the frames picked by stepping the sprite's own
// frame clock over a manual clock. Each drawing is read back and cut to the composition's box
// and whatever was drawn beyond it; the box is outlined in yellow just outside it, the origin
// marked by a magenta cross, the key point of a layer 0 that draws nothing (the enemies'
// muzzle) by a cyan x, and the cell labelled "composition fFRAME" (a cell larger than 700
// pixels is shrunk by a whole factor, "1/N" on its label). One PNG per member
// (OUT_DIR/NAME.png) and OUT_DIR/index.html, which links every sheet and lists each
// composition's box, frames and the extent of what it drew, measured from the box's top-left.
// Needs an X display with GL (the script runs it under a private Xvfb).
#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SFML/OpenGL.hpp>
#include <SFML/Window.hpp>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/core/timing.h"
#include "engine/platform/clock.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/gl_state.h"
#include "engine/render/texture.h"
#include "tools/formats/anim_writer.h"
#include "tools/formats/png_writer.h"

namespace {

constexpr int kCanvas = 1536;
constexpr int kOrigin = kCanvas / 2;
constexpr int kPad = 6;    // background kept around the box and the drawing
constexpr int kGap = 8;    // between cells
constexpr int kLabel = 16; // the label strip above a cell
constexpr int kSheetWidth = 2048;
constexpr int kLargestCell = 700; // a cell larger than this on a side is shrunk
const char* const kFolder = "game/data/compress/xml_bin/";

struct Rgb {
    u8 r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kBackground{72, 76, 84};
constexpr Rgb kStrip{40, 42, 48};
constexpr Rgb kBoxMark{255, 220, 0};
constexpr Rgb kOriginMark{255, 0, 255};
constexpr Rgb kPointMark{0, 255, 255};
constexpr Rgb kText{230, 230, 230};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
    Rect united(const Rect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Image(int w, int h, Rgb fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    void set(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = c;
    }
    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A 3 x 5 font for the labels: digits, 'f', '/' and space, one row of three bits per line.
void drawText(Image& image, int x, int y, const std::string& text) {
    static const u8 digits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                     {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2},
                                     {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
    static const u8 f[5] = {3, 4, 6, 4, 4};
    static const u8 slash[5] = {1, 1, 2, 4, 4};
    constexpr int scale = 2;
    for (char ch : text) {
        const u8* rows = ch >= '0' && ch <= '9' ? digits[ch - '0'] : ch == 'f' ? f : ch == '/' ? slash : nullptr;
        for (int row = 0; rows && row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (rows[row] & (4 >> col))
                    for (int s = 0; s < scale * scale; ++s)
                        image.set(x + col * scale + s % scale, y + row * scale + s / scale, kText);
        x += 4 * scale;
    }
}

// The animation members of the archive, in name order, through minizip's listing.
std::vector<std::string> animationMembers(const std::string& archive) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip) return names;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        const std::string n = name;
        if (n.rfind(kFolder, 0) == 0 && n.size() > 4 && n.ends_with(".bin") &&
            n.find('/', std::strlen(kFolder)) == std::string::npos)
            names.push_back(n);
    }
    unzClose(zip);
    std::sort(names.begin(), names.end());
    return names;
}

// Whether the member reads as an animation the player accepts (menus share the folder).
bool isAnimation(const std::string& member) {
    try {
        FS::ReaderFile reader(member.c_str());
        AnimFile file;
        AnimFile::read(reader, file);
        return animFileProblem(file).empty();
    } catch (const char*) {
        return false;
    }
}

// The game's per-frame GL state over the canvas, cleared to the background.
void beginCanvas() {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    GLState::disableAll();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    GLState::enable(GL_TEXTURE_2D);
    GLState::enable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4ub(255, 255, 255, 255);
    GLState::enable(GL_DEPTH_TEST);
    glDepthFunc(GL_GEQUAL);
    glDepthMask(GL_TRUE);
    glClearDepth(0.0);
    GLState::enable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1.0f);
    glViewport(0, 0, kCanvas, kCanvas);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kCanvas, kCanvas, 0, -10000, 10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Image readCanvas() {
    std::vector<u8> rgba(static_cast<size_t>(kCanvas) * kCanvas * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kCanvas, kCanvas, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Image image(kCanvas, kCanvas, kBackground);
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x) {
            const u8* p = &rgba[(static_cast<size_t>(kCanvas - 1 - y) * kCanvas + x) * 4]; // GL rows run bottom up
            image.set(x, y, {p[0], p[1], p[2]});
        }
    return image;
}

// Where anything but the background was drawn.
Rect drawnExtent(const Image& canvas) {
    Rect r{kCanvas, kCanvas, 0, 0};
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x)
            if (!(canvas.at(x, y) == kBackground))
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
    return r.empty() ? Rect{} : r;
}

struct Frame {
    int frame = 0;
    Image canvas{0, 0, kBackground};
    Rect drawn;
    // Layer 0's key position in composition pixels when that layer draws nothing (the point
    // the game reads from it, such as a muzzle).
    bool hasPoint = false;
    int pointX = 0, pointY = 0;
};

// Composition `index` at frame `target`, reached by the sprite's frame clock.
Frame drawFrame(AESprite& sprite, platform::ManualClock& clock, int index, int target) {
    sprite.play(index);
    sprite.lastTickMs_ = getSystemTimeMs();
    const int fps = std::max<int>(1, sprite.currentComposition()->fps);
    for (int step = 0; step < target && static_cast<int>(sprite.frame_) < target; ++step) {
        clock.advanceMs(1000 / fps + 1);
        sprite.update();
    }
    beginCanvas();
    sprite.render();
    Frame f;
    f.frame = static_cast<int>(sprite.frame_);
    f.canvas = readCanvas();
    f.drawn = drawnExtent(f.canvas);
    const AnimLayer* first = sprite.getLayer(index, 0);
    if (first && first->source == -1 && !first->keys.empty() && !sprite.keyCursors_.empty()) {
        const AnimKeyframe* k = first->keys.at(sprite.keyCursors_[0]);
        f.hasPoint = k != nullptr;
        if (k) f.pointX = static_cast<int>(k->x), f.pointY = static_cast<int>(k->y);
    }
    return f;
}

struct Cell {
    Image image{0, 0, kBackground};
    std::string label;
    int x = 0, y = 0;
};

// One drawing cut to `crop`, with the box outlined just outside it and the origin crossed.
Cell makeCell(const Frame& f, const Rect& crop, const Rect& box, const std::string& label) {
    Cell cell;
    cell.label = label;
    cell.image = Image(crop.right - crop.left, crop.bottom - crop.top, kBackground);
    for (int y = crop.top; y < crop.bottom; ++y)
        for (int x = crop.left; x < crop.right; ++x) cell.image.set(x - crop.left, y - crop.top, f.canvas.at(x, y));
    auto mark = [&](int x, int y, Rgb c) { cell.image.set(x - crop.left, y - crop.top, c); };
    for (int x = box.left - 1; x <= box.right; ++x) {
        mark(x, box.top - 1, kBoxMark);
        mark(x, box.bottom, kBoxMark);
    }
    for (int y = box.top - 1; y <= box.bottom; ++y) {
        mark(box.left - 1, y, kBoxMark);
        mark(box.right, y, kBoxMark);
    }
    for (int d = -5; d <= 5; ++d) {
        mark(kOrigin + d, kOrigin, kOriginMark);
        mark(kOrigin, kOrigin + d, kOriginMark);
    }
    for (int d = -3; f.hasPoint && d <= 3; ++d) {
        mark(box.left + f.pointX + d, box.top + f.pointY + d, kPointMark);
        mark(box.left + f.pointX + d, box.top + f.pointY - d, kPointMark);
    }
    return cell;
}

// A cell larger than kLargestCell on a side, shrunk by a whole factor (each pixel the mean
// of its square), so screen-sized compositions keep a sheet that can be looked at.
void shrinkLarge(Cell& cell) {
    const int factor = (std::max(cell.image.width, cell.image.height) + kLargestCell - 1) / kLargestCell;
    if (factor <= 1) return;
    Image small(cell.image.width / factor, cell.image.height / factor, kBackground);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const Rgb p = cell.image.at(x * factor + dx, y * factor + dy);
                    r += p.r, g += p.g, b += p.b;
                }
            const int n = factor * factor;
            small.set(x, y, {static_cast<u8>(r / n), static_cast<u8>(g / n), static_cast<u8>(b / n)});
        }
    cell.image = small;
    cell.label += " 1/" + std::to_string(factor);
}

// Cells flow left to right in rows no wider than kSheetWidth (or the widest cell).
Image layOut(std::vector<Cell>& cells) {
    int limit = 0;
    for (const Cell& c : cells) limit = std::max(limit, c.image.width);
    limit = std::max(limit, kSheetWidth);
    int x = 0, y = 0, rowHeight = 0, width = 0;
    for (Cell& c : cells) {
        if (x > 0 && x + c.image.width > limit) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        c.x = x;
        c.y = y;
        x += c.image.width + kGap;
        width = std::max(width, x - kGap);
        rowHeight = std::max(rowHeight, c.image.height + kLabel);
    }
    Image sheet(std::max(width, 1), std::max(y + rowHeight, 1), kStrip);
    for (const Cell& c : cells) {
        for (int row = 0; row < c.image.height; ++row)
            for (int col = 0; col < c.image.width; ++col)
                sheet.set(c.x + col, c.y + kLabel + row, c.image.at(col, row));
        drawText(sheet, c.x + 2, c.y + 3, c.label);
    }
    return sheet;
}

bool writePng(const std::filesystem::path& path, const Image& image) {
    std::vector<u8> rgba;
    rgba.reserve(image.pixels.size() * 4);
    for (const Rgb& p : image.pixels) rgba.insert(rgba.end(), {p.r, p.g, p.b, 255});
    const std::vector<u8> bytes = encodeRgbaPng(image.width, image.height, rgba);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string extentText(const Rect& drawn, const Rect& box) {
    if (drawn.empty()) return "nothing";
    std::string text = "x " + std::to_string(drawn.left - box.left) + ".." + std::to_string(drawn.right - box.left) +
                       ", y " + std::to_string(drawn.top - box.top) + ".." + std::to_string(drawn.bottom - box.top);
    if (drawn.left < box.left || drawn.top < box.top || drawn.right > box.right || drawn.bottom > box.bottom)
        text += " <b>beyond the box</b>";
    if (drawn.left == 0 || drawn.top == 0 || drawn.right == kCanvas || drawn.bottom == kCanvas)
        text += " <b>cut by the canvas</b>";
    return text;
}

// Draws one member's sheet; appends its section of the index. False when it draws nothing.
bool drawSheet(const std::string& member, const std::filesystem::path& outDir, platform::ManualClock& clock,
               std::string& html) {
    AESprite sprite(member.c_str(), false, false);
    sprite.setDrawOffset({0, 0, 0});
    sprite.setPosition({static_cast<float>(kOrigin), static_cast<float>(kOrigin), 0});
    const std::string name = std::filesystem::path(member).stem().string();
    std::vector<Cell> cells;
    std::string rows;
    for (int i = 0; i < sprite.getCompositionCount(); ++i) {
        sprite.selectComposition(i);
        const AnimComposition& c = *sprite.currentComposition();
        const int frames = sprite.frameCount_;
        const Rect box{kOrigin - c.width / 2, kOrigin - c.height / 2, kOrigin - c.width / 2 + c.width,
                       kOrigin - c.height / 2 + c.height};
        std::vector<Frame> drawn;
        drawn.push_back(drawFrame(sprite, clock, i, 0));
        if (frames / 2 > 0) drawn.push_back(drawFrame(sprite, clock, i, frames / 2));
        Rect crop = box;
        for (const Frame& f : drawn) crop = crop.united(f.drawn);
        crop = {std::max(0, crop.left - kPad), std::max(0, crop.top - kPad), std::min(kCanvas, crop.right + kPad),
                std::min(kCanvas, crop.bottom + kPad)};
        rows += "<tr><td>" + std::to_string(i) + "</td><td>" + std::to_string(c.width) + " &times; " +
                std::to_string(c.height) + "</td><td>" + std::to_string(frames) + " at " + std::to_string(c.fps) +
                " fps, " + (c.loop >= 0 ? "loops" : "once") + "</td><td>" + std::to_string(c.layers.count()) + "</td>";
        for (const Frame& f : drawn) {
            cells.push_back(makeCell(f, crop, box, std::to_string(i) + " f" + std::to_string(f.frame)));
            shrinkLarge(cells.back());
            rows += "<td>f" + std::to_string(f.frame) + ": " + extentText(f.drawn, box) + "</td>";
        }
        rows += "</tr>\n";
    }
    if (cells.empty()) return false;
    const std::string file = name + ".png";
    if (!writePng(outDir / file, layOut(cells))) {
        std::fprintf(stderr, "dvsheets: cannot write %s\n", (outDir / file).c_str());
        return false;
    }
    html += "<h2 id=\"" + name + "\"><a href=\"" + file + "\">" + name +
            "</a></h2>\n<table><tr><th>composition</th><th>box</th>"
            "<th>frames</th><th>layers</th><th>first frame drawn</th><th>middle frame drawn</th></tr>\n" +
            rows + "</table>\n<a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" + name + "\"></a>\n";
    std::printf("dvsheets: %s (%d compositions)\n", (outDir / file).c_str(), sprite.getCompositionCount());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: dvsheets ARCHIVE OUT_DIR [MEMBER...]\n");
        return 2;
    }
    const std::string archive = argv[1];
    const std::filesystem::path outDir = argv[2];
    std::vector<std::string> members(argv + 3, argv + argc);
    if (members.empty()) members = animationMembers(archive);
    std::filesystem::create_directories(outDir);
    setArchivePath(archive);

    // Never destroyed: closing the last context unloads the GL driver, whose own allocations
    // would then show up as leaks of an unknown module.
    static sf::Window* window =
        new sf::Window(sf::VideoMode(kCanvas, kCanvas), "dvsheets", sf::Style::None, sf::ContextSettings(24, 8, 0));
    window->setVisible(false);
    window->setActive(true);
    GLState::forget();
    platform::ManualClock clock;
    platform::setClock(&clock);

    std::string html =
        "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Animation contact sheets</title><style>"
        "body{background:#30333a;color:#ddd;font-family:sans-serif} a{color:#9cf} img{max-width:100%}"
        " table{border-collapse:collapse;font-size:13px} td,th{border:1px solid #555;padding:2px "
        "6px}</style></head><body>\n"
        "<h1>Animation contact sheets</h1>\n<p>Each cell is one composition at its first and middle frame, "
        "labelled \"composition fFRAME\" (and \"1/N\" when shrunk N times); yellow outlines the composition's box, "
        "magenta crosses its origin and a cyan x marks the key point of a layer 0 that draws nothing (a muzzle). "
        "Extents are measured from the box's top-left.</p>\n";
    std::string list = "<ul>\n";
    std::string sections;
    int sheets = 0;
    for (const std::string& member : members) {
        if (!isAnimation(member)) continue;
        const std::string name = std::filesystem::path(member).stem().string();
        if (!drawSheet(member, outDir, clock, sections)) continue;
        list += "<li><a href=\"#" + name + "\">" + name + "</a></li>\n";
        ++sheets;
        purgeUnreferencedTextures();
    }
    html += list + "</ul>\n" + sections + "</body></html>\n";
    std::ofstream(outDir / "index.html") << html;
    std::printf("dvsheets: %d sheets, %s\n", sheets, (outDir / "index.html").c_str());

    shutdownTextures();
    platform::setClock(nullptr);
    closeArchive();
    freeSharedFileData();
    return sheets > 0 ? 0 : 1;
}
