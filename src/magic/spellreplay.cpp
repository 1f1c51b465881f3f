// Spell replays: what a human watcher saw of the others' spells, rolled
// back at the start of his turn and played again between the steps of the
// move replay; and the watchers a computer's spell is shown to at once.
//
// The play is for the eyes only: before the roll-back every touched cell is
// kept as the live spells left it, the play changes no counts, claims,
// grid, cities or computer players, and at the end the kept cells are put
// back whole (codes and display words that the event's bytes cannot hold).
#include <algorithm>
#include <cstring>
#include <vector>

#include "magic/departure.h"
#include "magic/magicseams.h"
#include "magic/spelleffects.h"
#include "magic/spellview.h"
#include "platform/fastrandom.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/screeneffects.h"
#include "platform/sprite.h"
#include "platform/spriteset.h"
#include "platform/warnbox.h"
#include "rules/replayrecords.h"

using namespace spellview;

namespace {

spelleffects& effectsof(gamestate& gs) { return *gs.spells; }

const cellsnapshot* snapshotfor(const spelleffects& fx, const mapevent& e) {
    for (const cellsnapshot& s : fx.snapshots)
        if (s.event == &e && s.level == e.level && s.row == e.row && s.col == e.col) return &s;
    return nullptr;
}

void keepcell(spelleffects& fx, const mapevent* e, int l, int r, int c) {
    if (!onmap(l, r, c)) return;
    const mapcell& cell = cellat(*fx.gs, l, r, c);
    cellsnapshot s;
    s.event = e;
    s.level = uint8_t(l), s.row = uint8_t(r), s.col = uint8_t(c);
    s.terrain = cell.terrain, s.display = cell.display, s.metal = cell.metal;
    s.claim = cell.claim, s.owner = cell.owner, s.mapcolour = cell.mapcolour;
    fx.snapshots.push_back(s);
}

void putcell(gamestate& gs, const cellsnapshot& s) {
    mapcell& cell = cellat(gs, s.level, s.row, s.col);
    cell.terrain = s.terrain, cell.display = s.display, cell.metal = s.metal;
    cell.claim = s.claim, cell.owner = s.owner, cell.mapcolour = s.mapcolour;
    noteterrain(gs, s.level, s.row, s.col);
}

// A scratch group of one member with the recorded look, drawn as visible.
unitgroup scratchgroup(const mapevent& e) {
    unitgroup g;
    initgroup(g);
    auto m = std::make_unique<groupmember>();
    m->body = e.data[0], m->item1 = e.data[1], m->item2 = e.data[2], m->item3 = e.data[3];
    appendmember(g, std::move(m));
    g.visibility = 'v';
    g.level = e.level, g.row = e.row, g.col = e.col;
    return g;
}

// The turn rules have moved the view to the cell where the event wants it
// (the eye, the shaking city, an earth spell the watcher saw).
void playone(spelleffects& fx, mapevent& e) {
    gamestate& gs = *fx.gs;
    gs.mapeventcurrent = &e;
    if (e.kind == 5 && e.effect == 14) {
        shellcall::stepviewanims(gs);
        playeye(fx, e.level, e.row, e.col);
    } else if (e.kind == 4) {
        if (e.effect == 6 || e.effect == 8) return;
        if (e.effect == 5) shakecell(fx, e.level, e.row, e.col);
        else castearth(fx, e.effect, e.level, e.row, e.col);
    } else if ((e.kind == 1 || e.kind == 2) && e.effect == 7) {
        transferpb(fx, e.level, e.row, e.col);
    } else if (e.kind == 1) {
        transfrompb(fx, e.level, e.row, e.col);
    } else if (e.kind == 2) {
        transtopb(fx, e.level, e.row, e.col);
    }
}

}  // namespace

void initspelleffects(spelleffects& fx, gamestate* gs) {
    fx.gs = gs;
    fx.snapshots.clear();
}

void undoearthevent(spelleffects& fx, int spell, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    mapevent* e = gs.mapeventcurrent;
    if (!e || !onmap(level, row, col)) return;
    mapcell& cell = cellat(gs, level, row, col);
    if (spell == 0) {
        cell.metal = int16_t(cell.metal + 300);
        if (cell.metal == 300) cell.display = e->displaybefore;
    } else if (spell == 11) {
        e->data[1] = uint8_t(cell.terrain), e->data[2] = cell.owner, e->data[3] = uint8_t(cell.display);
        cell.terrain = e->terrainbefore, cell.display = e->displaybefore, cell.owner = e->data[0];
        noteterrain(gs, level, row, col);
    } else {
        cell.display = e->displaybefore;
        cell.terrain = e->terrainbefore;
        noteterrain(gs, level, row, col);
    }
}

void undotransferevent(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    mapevent* e = gs.mapeventcurrent;
    if (!e || !onmap(level, row, col)) return;
    mapcell& cell = cellat(gs, level, row, col);
    e->data[2] = uint8_t(cell.terrain), e->data[3] = uint8_t(cell.display);
    cell.terrain = e->terrainbefore, cell.display = e->displaybefore;
    noteterrain(gs, level, row, col);
}

void transfrompb(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    const mapevent* e = gs.mapeventcurrent;
    if (!e) return;
    unitgroup ghost = scratchgroup(*e);
    playdeparture(gs, ghost, e->data[4], level, row, col, gs.curplayer, nullptr);
    freegroup(ghost);
}

void transtopb(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    const mapevent* e = gs.mapeventcurrent;
    if (!e) return;
    unitgroup ghost = scratchgroup(*e);
    centreon(gs, level, row, col);
    region whole = drawwholeview(gs, col, row, 1);
    if (whole.width != 10 || whole.height != 10) warnbox("error getting fullscreen in transtopb");
    shellcall::drawmaps(gs);
    putregion(gs, whole);
    region near = drawaround(gs, col, row, 0);
    if (near.pixels) {
        drawgroupinto(near, ghost, col, row, e->data[4]);
        growreveal(near.sx(gs), near.sy(gs), near.pw(), near.ph(), near.pixels.get());
    }
    freegroup(ghost);
}

void transferpb(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    const mapevent* e = gs.mapeventcurrent;
    if (!e || !onmap(level, row, col)) return;
    const bool seen = e->data[0] == 0;
    if (seen) lookat(gs, level, row, col);
    mapcell& cell = cellat(gs, level, row, col);
    if (const cellsnapshot* s = snapshotfor(fx, *e)) {
        cell.terrain = s->terrain, cell.display = s->display;
    } else {
        cell.terrain = e->data[2], cell.display = e->data[3];
    }
    noteterrain(gs, level, row, col);
    if (seen) circlereveal(gs, row, col, e->kind == 2);
}

int shakeamplitude(int frame) { return frame < 20 ? 5 : frame < 40 ? 4 : 3; }

void shakecell(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    if (!onmap(level, row, col)) return;
    // The picture starts one column left and one row above the city (a
    // picture centred on it started two columns left).
    region r;
    r.width = 4, r.height = 3, r.firstcol = col - 1, r.firstrow = row - 1;
    r.pixels = shellcall::drawregion(gs, col, row, r.width, r.height, r.firstcol, r.firstrow, 2);
    if (!r.pixels) return;
    // The city's own tile, of the event's level (the view may show another).
    int tile = cellat(gs, level, row, col).display & 0xFF;
    if (tile >= 27) return;
    const size_t bytes = size_t(r.pw()) * size_t(r.ph());
    std::vector<uint8_t> clean(r.pixels.get(), r.pixels.get() + bytes);
    const int tx = (col - r.firstcol) * 36, ty = (row - r.firstrow) * 36;
    for (int frame = 0; frame < 60; ++frame) {
        int g = shakeamplitude(frame);
        int dx = g - fastrandom(2 * g);
        int dy = g - fastrandom(2 * g);
        shellcall::drawtile(tile, r.pixels.get(), r.pw(), r.ph(), tx + dx, ty + dy);
        syncretrace();
        blitrect(r.pixels.get(), r.pw(), r.ph(), r.sx(gs), r.sy(gs));
        std::memcpy(r.pixels.get(), clean.data(), bytes);
    }
}

void playeye(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    (void)level;
    std::vector<spriteframe> frames;
    // Without the eye's pictures there is nothing to play.
    if (!loadsprites("spr\\eye.spr", frames) || frames.empty()) return;
    const int x = (col - gs.viewcol) * 36 + 10, y = (row - gs.viewrow) * 36 + 10;
    std::vector<uint8_t> under(36 * 36), work(36 * 36);
    liftcursor();
    grabrect(under.data(), x, y, x + 36, y + 36);
    auto show = [&](const spriteframe& f, int waits) {
        // Each frame over the clean square, so that none piles on the last.
        work = under;
        if (!f.data.empty()) blitsprite(f.data.data(), f.w, f.h, work.data(), f.x, f.y, 36, 36);
        for (int i = 0; i < waits; ++i) syncretrace();
        blitrect(work.data(), 36, 36, x, y);
    };
    for (const spriteframe& f : frames) show(f, 4);
    for (int i = 0; i < 25; ++i) syncretrace();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) show(*it, 2);
    blitrect(under.data(), 36, 36, x, y);
    dropcursor();
    freesprites(frames);
}

int findwatcher(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    for (int p = 0; p < gs.nplayers; ++p) {
        const player& pl = gs.players[p];
        if (pl.human && pl.alive && cellat(gs, level, row, col).known[p] == 'c') {
            gs.viewer = uint8_t(p);
            return p;
        }
    }
    return 255;
}

int showtowatcher(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    int p = findwatcher(fx, level, row, col);
    if (p == 255) return -1;
    switchlevel(gs, level);
    lookat(gs, level, row, col);
    return p;
}

void undomapevent(gamestate& gs, mapevent& e) {
    if (!gs.spells) return;
    spelleffects& fx = effectsof(gs);
    const int p = gs.curplayer;
    // The first event taken back (the last of the list) keeps every cell the
    // list touches as the live spells left them.
    const mapevent* head = gs.mapeventhead[p] ? gs.mapeventhead[p]->object.get() : nullptr;
    if (fx.snapshots.empty() || fx.snapshotlist != head) {
        fx.snapshots.clear();
        fx.snapshotlist = head;
        for (mapeventnode* n = gs.mapeventhead[p].get(); n; n = n->next.get()) {
            const mapevent& k = *n->object;
            keepcell(fx, &k, k.level, k.row, k.col);
            if (k.kind == 4 && (k.effect == 3 || k.effect == 4))
                keepcell(fx, &k, k.effect == 3 ? k.level - 1 : k.level + 1, k.row, k.col);
        }
    }
    gs.mapeventcurrent = &e;
    if (e.kind == 4 && e.effect != 5 && e.effect != 6 && e.effect != 8)
        undoearthevent(fx, e.effect, e.level, e.row, e.col);
    else if ((e.kind == 1 || e.kind == 2) && e.effect == 7)
        undotransferevent(fx, e.level, e.row, e.col);
}

void playmapevent(gamestate& gs, mapevent& e) {
    if (!gs.spells) return;
    const uint8_t keep = gs.replayingspells;
    gs.replayingspells = 1;
    cursoroff();
    playone(effectsof(gs), e);
    cursoron();
    gs.replayingspells = keep;
}

void finishmapevents(gamestate& gs) {
    if (!gs.spells) return;
    spelleffects& fx = effectsof(gs);
    // Last kept first, so that a cell kept twice ends as it was first kept.
    for (auto it = fx.snapshots.rbegin(); it != fx.snapshots.rend(); ++it) putcell(gs, *it);
    bool touched = !fx.snapshots.empty();
    fx.snapshots.clear();
    fx.snapshotlist = nullptr;
    if (touched && gs.players[gs.curplayer].human) {
        shellcall::drawmaps(gs);
        shellcall::drawmap(gs);
    }
}
