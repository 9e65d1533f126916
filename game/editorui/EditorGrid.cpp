/*
 * Draws the level as a grid of cells and turns touches and mouse input into cell actions on the
 * EditorScreen. Cell size and pan are kept in EditorSession, and cellRect derives the position of
 * a cell from them; cellAt is its inverse, so drawing and hit testing agree. An update fits the
 * camera if that has not been done, handles gestures, then pulls the grid back if it left the
 * view. Screen y grows upwards while rows count downwards from the top, and the conversions
 * between the two sit in cellRect and cellAt.
 */
#include "game/editorui/EditorGrid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/common/InputHelper.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorSession.hpp"

namespace game {

namespace {
const engine::Color kBack{0.09f, 0.11f, 0.2f, 0.92f};
const engine::Color kLine{1.0f, 1.0f, 1.0f, 0.08f};
const engine::Color kFrame{0.65f, 0.94f, 0.42f, 0.9f};
const engine::Color kCursor{1.0f, 0.84f, 0.4f, 1.0f};
const engine::Color kSelection{0.36f, 0.76f, 0.24f, 0.35f};
const engine::Color kHeadroom{1.0f, 0.55f, 0.2f, 0.85f};
const engine::Color kDrop{0.9f, 0.25f, 0.3f, 0.55f};
const engine::Color kReach{1.0f, 0.45f, 0.15f, 0.28f};
const engine::Color kFall{0.35f, 0.7f, 1.0f, 0.3f};
const engine::Color kPicked{0.45f, 0.75f, 1.0f, 0.28f};
const engine::Color kPickedFrame{0.55f, 0.85f, 1.0f, 1.0f};

// A cell too small for its sprite is a patch of the piece's colour.
engine::Color pieceColour(PieceKind k) {
    switch (k) {
        case PieceKind::Solid: return {0.55f, 0.62f, 0.72f, 1.0f};
        case PieceKind::Cracked: return {0.92f, 0.68f, 0.3f, 1.0f};
        case PieceKind::Tough: return {0.62f, 0.45f, 0.28f, 1.0f};
        case PieceKind::Crate: return {0.85f, 0.2f, 0.2f, 1.0f};
        case PieceKind::Rubble: return {0.5f, 0.5f, 0.55f, 1.0f};
        case PieceKind::Debris: return {0.8f, 0.65f, 0.35f, 1.0f};
        case PieceKind::ZombieRight:
        case PieceKind::ZombieLeft: return {0.45f, 0.85f, 0.3f, 1.0f};
        case PieceKind::Brain: return {1.0f, 0.6f, 0.75f, 1.0f};
        case PieceKind::Fuse: return {0.95f, 0.45f, 0.15f, 1.0f};
        case PieceKind::Boulder: return {0.6f, 0.58f, 0.52f, 1.0f};
        default: return {0.8f, 0.5f, 0.9f, 1.0f};
    }
}
}  // namespace

void EditorGrid::describe(engine::TypeBuilder<EditorGrid>& t) {
    t.field("screen", &EditorGrid::screen);
    t.field("showHints", &EditorGrid::showHints);
}

engine::ScreenRect EditorGrid::viewRect() const {
    engine::ScreenPlacement p = placement();
    return p.rect;
}

engine::ScreenRect EditorGrid::cellRect(int col, int row) const {
    EditorSession& s = EditorSession::get();
    const engine::ScreenRect v = viewRect();
    // The grid's centre is the view's centre plus the pan, so a pan of zero centres a grid of
    // whatever size. In an 800 x 600 view at the origin, a 10 x 5 grid with 40 pixel cells has
    // left 200 and top 400; cell (0, 0) is then at x 200, y 360, and cell (9, 4) at x 560, y 200.
    const float cs = s.view.cellPx;
    const float cx = v.x + v.w * 0.5f + s.view.pan.x, cy = v.y + v.h * 0.5f + s.view.pan.y;
    const float left = cx - 0.5f * cs * static_cast<float>(s.width());
    const float top = cy + 0.5f * cs * static_cast<float>(s.height());
    return {left + cs * static_cast<float>(col), top - cs * static_cast<float>(row + 1), cs, cs};
}

std::optional<glm::ivec2> EditorGrid::cellAt(glm::vec2 p) const {
    EditorSession& s = EditorSession::get();
    if (s.width() <= 0 || s.height() <= 0) return std::nullopt;
    const engine::ScreenRect origin = cellRect(0, 0);
    const float cs = s.view.cellPx;
    // floor, not a plain cast, which would turn -0.5 into 0 and take a point just left of the grid
    // for column 0. With the left edge at 200, the top at 400 and 40 pixel cells, the point (250,
    // 350) gives 1.25 on both axes, thus cell (1, 1).
    const int col = static_cast<int>(std::floor((p.x - origin.x) / cs));
    const int row = static_cast<int>(std::floor((origin.y + cs - p.y) / cs));
    if (col < 0 || row < 0 || col >= s.width() || row >= s.height()) return std::nullopt;
    return glm::ivec2(col, row);
}

float EditorGrid::fittedCell() const {
    EditorSession& s = EditorSession::get();
    const engine::ScreenRect v = viewRect();
    // The extra column and row leave half a cell of margin on each side. A 19 x 9 grid in an 800 x
    // 600 view gives min(800 / 20, 600 / 10) = 40 pixels.
    const float cols = static_cast<float>(std::max(1, s.width())) + 1.0f;
    const float rows = static_cast<float>(std::max(1, s.height())) + 1.0f;
    return std::clamp(std::min(v.w / cols, v.h / rows), 1.0f, kMaxCell);
}

void EditorGrid::fit() {
    EditorSession& s = EditorSession::get();
    const engine::ScreenRect v = viewRect();
    // A view without a size cannot be fitted; returning here leaves fitted unset, so update tries
    // again on the next frame.
    if (v.w <= 0 || v.h <= 0) return;
    s.view.cellPx = fittedCell();
    s.view.pan = glm::vec2(0.0f);
    s.view.fitted = true;
}

void EditorGrid::keepInView() {
    EditorSession& s = EditorSession::get();
    const engine::ScreenRect v = viewRect();
    if (v.w <= 0 || v.h <= 0) return;
    const engine::ScreenRect a = cellRect(0, 0), b = cellRect(s.width() - 1, s.height() - 1);
    const float left = a.x, right = b.x + b.w, bottom = b.y, top = a.y + a.h;
    // At least this much of the grid stays inside the view on each axis.
    const float keepX = std::min(80.0f, right - left), keepY = std::min(80.0f, top - bottom);
    // With the view starting at x 0 and the grid's right edge at 50, 80 pixels must show, so the
    // pan grows by 30. A grid narrower than 80 pixels has to show its full width instead.
    if (right < v.x + keepX) s.view.pan.x += v.x + keepX - right;
    if (left > v.x + v.w - keepX) s.view.pan.x -= left - (v.x + v.w - keepX);
    if (top < v.y + keepY) s.view.pan.y += v.y + keepY - top;
    if (bottom > v.y + v.h - keepY) s.view.pan.y -= bottom - (v.y + v.h - keepY);
}

void EditorGrid::zoomAbout(glm::vec2 p, float factor) {
    EditorSession& s = EditorSession::get();
    const engine::ScreenRect v = viewRect();
    const glm::vec2 centre(v.x + v.w * 0.5f, v.y + v.h * 0.5f);
    const float before = s.view.cellPx;
    // The lower limit drops below kMinCell for a large grid, so zooming out can still reach the
    // fitted size.
    const float after = std::clamp(before * factor, std::min(kMinCell, fittedCell()), kMaxCell);
    // The point under the pointer stays where it is.
    const glm::vec2 gridCentre = centre + s.view.pan;
    // Uses the ratio really applied, after / before, and not factor, so the view does not slide
    // once a limit is reached. On one axis, with the view's centre at 400, no pan, the pointer at
    // 500 and cells going from 40 to 80, the grid's centre moves to 300 and the pan becomes -100.
    s.view.pan = (gridCentre - p) * (after / before) + p - centre;
    s.view.cellPx = after;
}

void EditorGrid::reveal(int col, int row) {
    EditorSession& s = EditorSession::get();
    const engine::ScreenRect v = viewRect(), c = cellRect(col, row);
    if (c.x < v.x) s.view.pan.x += v.x - c.x;
    if (c.x + c.w > v.x + v.w) s.view.pan.x -= c.x + c.w - (v.x + v.w);
    if (c.y < v.y) s.view.pan.y += v.y - c.y;
    if (c.y + c.h > v.y + v.h) s.view.pan.y -= c.y + c.h - (v.y + v.h);
}

void EditorGrid::update() {
    EditorSession& s = EditorSession::get();
    // The fit comes first because gestures turn points into cells through the camera, and
    // keepInView last because it corrects what a drag, pinch or wheel did to the pan.
    if (!s.view.fitted) fit();
    pointerGestures();
    keepInView();
}

void EditorGrid::startStroke(int id, glm::vec2 p) {
    EditorScreen* sc = screen.get();
    auto cell = cellAt(p);
    // A press on the view but beside the grid starts no stroke; its finger is still held, and
    // strokeFinger_ stays empty.
    if (!sc || !cell) return;
    strokeFinger_ = id;
    lastCell_ = cell;
    sc->pointerDown(cell->x, cell->y);
}

void EditorGrid::pointerGestures() {
    engine::UiModule* ui = engine::UiModule::get();
    EditorScreen* sc = screen.get();
    if (!ui || !sc) return;
    EditorSession& s = EditorSession::get();

    // Fingers (and the left mouse button) that began on the view and are still down.
    std::vector<Finger> mine;
    for (const engine::Touch& t : InputHelper::GetTouches()) {
        const bool ends = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        if (t.phase == engine::TouchPhase::Began) {
            // Only a press the interface gave to the grid: what lies over it now is not what
            // lay over it then (a question closed by a click inside this frame).
            if (ui->pressedGraphic(engine::Input::pointerIdOf(t)) != this || sc->modalOpen()) continue;
            if (!strokeFinger_ && !pinching_) startStroke(t.fingerId, t.position);
            else if (strokeFinger_ && !pinching_) {
                // A second finger: the first one's stroke was the start of a pinch.
                sc->pointerCancel();
                strokeFinger_.reset();
                pinching_ = true;
            }
            held_.push_back(t.fingerId);
        }
        // Skips touches that began elsewhere or were refused above: the presses that count were
        // entered in held_ when they began.
        if (std::find(held_.begin(), held_.end(), t.fingerId) == held_.end()) continue;
        if (ends) {
            held_.erase(std::remove(held_.begin(), held_.end(), t.fingerId), held_.end());
            if (strokeFinger_ && *strokeFinger_ == t.fingerId) {
                auto cell = cellAt(t.position);
                // A release off the grid ends the stroke at the last cell it crossed.
                if (!cell) cell = lastCell_;
                sc->pointerUp(cell ? cell->x : -1, cell ? cell->y : -1);
                strokeFinger_.reset();
            }
            continue;
        }
        mine.push_back({t.fingerId, t.position});
        if (strokeFinger_ && *strokeFinger_ == t.fingerId && !pinching_) {
            auto cell = cellAt(t.position);
            if (cell && cell != lastCell_) {
                lastCell_ = cell;
                sc->pointerMove(cell->x, cell->y);
            }
        }
    }
    // Touches that vanished without an end (a scene change, a lost window) end here.
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [&](int id) {
                                   for (const engine::Touch& t : InputHelper::GetTouches())
                                       if (t.fingerId == id) return false;
                                   return true;
                               }),
                held_.end());
    // pinching_ ends when the last finger is up, so the finger left over from a pinch does not
    // begin to paint. strokeFinger_ can still be set here if its touch vanished, as a normal
    // release cleared it above; the screen then gets its pointerUp at the last cell.
    if (held_.empty()) {
        if (strokeFinger_) sc->pointerUp(lastCell_ ? lastCell_->x : -1, lastCell_ ? lastCell_->y : -1);
        strokeFinger_.reset();
        pinching_ = false;
    }

    if (pinching_ && mine.size() >= 2) {
        const glm::vec2 a = mine[0].position, b = mine[1].position;
        const glm::vec2 centre = (a + b) * 0.5f;
        const float distance = glm::length(a - b);
        // A distance of 0 means there is no earlier frame to compare with, so the first frame of a
        // pinch just records. Fingers going from 100 to 110 pixels apart zoom by 1.1, after the
        // pan has followed their midpoint.
        if (pinchDistance_ > 0.0f) {
            s.view.pan += centre - pinchCentre_;
            if (distance > 1.0f) zoomAbout(centre, distance / pinchDistance_);
        }
        pinchDistance_ = distance;
        pinchCentre_ = centre;
    } else {
        pinchDistance_ = 0.0f;
    }

    // Right or middle drag pans; the wheel zooms about the pointer.
    const glm::vec2 mouse = engine::Input::mousePosition();
    if ((engine::Input::getMouseButtonDown(1) || engine::Input::getMouseButtonDown(2)) && ui->raycast(mouse) == this &&
        !sc->modalOpen())
        panFrom_ = mouse;
    if (panFrom_) {
        if (engine::Input::getMouseButton(1) || engine::Input::getMouseButton(2)) {
            s.view.pan += mouse - *panFrom_;
            panFrom_ = mouse;
        } else {
            panFrom_.reset();
        }
    }
    const glm::vec2 wheel = engine::Input::scrollDelta();
    // One wheel step scales by 1.15 and two by about 1.32; the clamp to 5 steps limits a frame to
    // about a factor of 2.
    if (wheel.y != 0.0f && ui->raycast(mouse) == this && !sc->modalOpen())
        zoomAbout(mouse, std::pow(1.15f, std::clamp(wheel.y, -5.0f, 5.0f)));
}

std::shared_ptr<engine::Sprite> EditorGrid::spriteFor(char c) {
    auto it = sprites_.find(c);
    if (it != sprites_.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite;
    if (EditorScreen* sc = screen.get()) {
        const std::string file = sc->spriteFileFor(c);
        if (!file.empty()) sprite = engine::Sprite::load(file);
    }
    // A null is stored too, so a character without a picture is looked up once and not on each
    // draw.
    sprites_[c] = sprite;
    return sprite;
}

void EditorGrid::drawCell(engine::Renderer& r, char c, const engine::ScreenRect& cell) {
    auto sprite = spriteFor(c);
    if (!sprite || !sprite->ok()) {
        // A piece without a picture of its own still shows where it is.
        r.fillRect({cell.x + cell.w * 0.15f, cell.y + cell.h * 0.15f, cell.w * 0.7f, cell.h * 0.7f},
                   engine::Color(0.8f, 0.5f, 0.9f, 0.9f));
        return;
    }
    const float aspect = static_cast<float>(sprite->pixelWidth()) / static_cast<float>(std::max(1, sprite->pixelHeight()));
    engine::ScreenRect dst = cell;
    const bool walker = c == 'Z' || c == 'z';
    if (walker) {
        // Zombies stand on the cell's floor and are taller than a block.
        dst.h = cell.h * 1.3f;
        dst.w = dst.h * aspect;
        dst.x = cell.x + (cell.w - dst.w) * 0.5f;
    } else if (aspect > 1.05f || aspect < 0.95f || c == '*') {
        // Nearly square pictures skip this branch and fill the cell, so neighbouring blocks meet
        // without gaps. A picture twice as wide as high becomes 40 x 20 in a 40 pixel cell,
        // resting on its floor; '*' is drawn at half size in the middle.
        const float scale = c == '*' ? 0.5f : 1.0f;
        dst.w = std::min(cell.w, cell.h * aspect) * scale;
        dst.h = dst.w / aspect;
        dst.x = cell.x + (cell.w - dst.w) * 0.5f;
        dst.y = c == '*' ? cell.y + (cell.h - dst.h) * 0.5f : cell.y;
    }
    r.drawSprite(*sprite, dst, engine::Color(1.0f), 0.0, c == 'z');
}

void EditorGrid::draw(engine::Renderer& r) {
    EditorSession& s = EditorSession::get();
    EditorScreen* sc = screen.get();
    const engine::ScreenRect v = viewRect();
    if (v.w <= 0 || v.h <= 0 || !sc) return;
    r.fillRect(v, kBack);

    const int w = s.width(), h = s.height();
    const engine::ScreenRect all{cellRect(0, 0).x, cellRect(0, h - 1).y, s.view.cellPx * static_cast<float>(w),
                                 s.view.cellPx * static_cast<float>(h)};
    // Only the cells inside the view are drawn; the rest of a large grid costs nothing.
    auto visible = [&](const engine::ScreenRect& c) {
        return c.x + c.w > v.x && c.x < v.x + v.w && c.y + c.h > v.y && c.y < v.y + v.h;
    };
    const bool detail = s.view.cellPx >= kDetailCell;
    if (detail)
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                const engine::ScreenRect c = cellRect(col, row);
                if (!visible(c)) continue;
                r.drawRectOutline(c, kLine);
            }
    if (showHints)
        for (const EditorSession::HintMark& m : sc->hintMarks()) {
            const engine::ScreenRect c = cellRect(m.col, m.row);
            if (!visible(c)) continue;
            switch (m.kind) {
                case EditorSession::HintMark::Reach: r.fillRect(c, kReach); break;
                case EditorSession::HintMark::Drop: r.fillRect(c, kDrop); break;
                case EditorSession::HintMark::Fall: r.fillRect(c, kFall); break;
                case EditorSession::HintMark::Headroom:
                    r.fillRect({c.x, c.y + c.h * 0.82f, c.w, c.h * 0.18f}, kHeadroom);
                    break;
            }
        }
    // Cells that a drag of the selection carries are drawn where they are going.
    const glm::ivec2 by = sc->dragOffset();
    // selected() is already at the place it is dragged to, so subtracting the offset gives where
    // its cells still are in the document. Dragged by 2 to columns 5 to 7, the cells come from
    // columns 3 to 5.
    const std::optional<CellRect> moving = by != glm::ivec2(0) ? sc->selected() : std::nullopt;
    auto carried = [&](int col, int row) {
        return moving && col >= moving->col0 - by.x && col <= moving->col1 - by.x && row >= moving->row0 - by.y &&
               row <= moving->row1 - by.y;
    };
    for (int row = 0; row < h; ++row) {
        const std::string& line = s.row(row);
        for (int col = 0; col < w && col < static_cast<int>(line.size()); ++col) {
            const char ch = line[static_cast<size_t>(col)];
            if (ch == '.' || ch == ' ') continue;
            const bool goes = carried(col, row);
            // The carried test matters here: in that example column 5 is both a source and a
            // target and is drawn at 7, while column 6 is just a target and is hidden.
            if (!goes && moving && col >= moving->col0 && col <= moving->col1 && row >= moving->row0 && row <= moving->row1)
                continue;  // overwritten where the carried cells land
            const engine::ScreenRect c = goes ? cellRect(col + by.x, row + by.y) : cellRect(col, row);
            if (!visible(c)) continue;
            if (detail) drawCell(r, ch, c);
            else r.fillRect(c, pieceColour(pieceFor(s.doc(), ch).kind));
        }
    }
    if (auto sel = sc->selectionRect()) {
        // The corners can come in either order, hence min and abs; one cell is added because both
        // ends count. From column 4 to 2 the box is 3 cells wide.
        const engine::ScreenRect a = cellRect(sel->x, sel->y), b = cellRect(sel->z, sel->w);
        const engine::ScreenRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + a.w,
                                     std::abs(a.y - b.y) + a.h};
        r.fillRect(box, kSelection);
        r.drawRectOutline(box, kFrame);
    }
    if (auto sel = sc->selected()) {
        const engine::ScreenRect a = cellRect(sel->col0, sel->row0), b = cellRect(sel->col1, sel->row1);
        const engine::ScreenRect box{a.x, b.y, b.x + b.w - a.x, a.y + a.h - b.y};
        r.fillRect(box, kPicked);
        for (float i = 0; i < 2; ++i) r.drawRectOutline({box.x - i, box.y - i, box.w + 2 * i, box.h + 2 * i}, kPickedFrame);
    }
    // The level's frame, where it is in view: a grid larger than the view stops at its edges.
    const float fx0 = std::max(all.x, v.x), fy0 = std::max(all.y, v.y);
    const float fx1 = std::min(all.x + all.w, v.x + v.w), fy1 = std::min(all.y + all.h, v.y + v.h);
    if (fx1 > fx0 && fy1 > fy0) {
        // A side is drawn if it lies in the view itself; the clamped values just set how long it
        // is.
        if (all.x >= v.x) r.fillRect({all.x, fy0, 1.0f, fy1 - fy0}, kFrame);
        if (all.x + all.w <= v.x + v.w) r.fillRect({all.x + all.w - 1.0f, fy0, 1.0f, fy1 - fy0}, kFrame);
        if (all.y >= v.y) r.fillRect({fx0, all.y, fx1 - fx0, 1.0f}, kFrame);
        if (all.y + all.h <= v.y + v.h) r.fillRect({fx0, all.y + all.h - 1.0f, fx1 - fx0, 1.0f}, kFrame);
    }
    if (sc->cursorShown()) {
        const engine::ScreenRect c = cellRect(s.cursor.x, s.cursor.y);
        // Drawn last, so neither pieces nor selection cover it; the outlines grow outwards a pixel
        // at a time and leave the piece visible.
        for (float i = 0; i < 3; ++i)
            r.drawRectOutline({c.x - i, c.y - i, c.w + 2 * i, c.h + 2 * i}, kCursor);
    }
}

}  // namespace game
