#include "ai/deposits.h"

#include "ai/aiplayer.h"

void ainotedeposit(aiplayer& ai, int level, int row, int col, int code) {
    for (aideposit* d = ai.deposits.get(); d; d = d->next.get())
        if (d->level == level && d->row == row && d->col == col) return;
    auto node = std::make_unique<aideposit>();
    node->level = uint8_t(level);
    node->row = uint8_t(row);
    node->col = uint8_t(col);
    node->kind = int16_t(code);
    aideposit* raw = node.get();
    if (!ai.deposits) ai.deposits = std::move(node);
    else ai.depositlast->next = std::move(node);
    ai.depositlast = raw;
}

void aiforgetdeposit(aiplayer& ai, int level, int row, int col) {
    std::unique_ptr<aideposit>* link = &ai.deposits;
    aideposit* prev = nullptr;
    while (*link) {
        aideposit* d = link->get();
        if (d->level == level && d->row == row && d->col == col) {
            if (ai.depositcursor == d) ai.depositcursor = prev;
            if (ai.depositlast == d) ai.depositlast = prev;
            std::unique_ptr<aideposit> gone = std::move(*link);
            *link = std::move(gone->next);
            return;
        }
        prev = d;
        link = &d->next;
    }
}

// Still to come: the mine choice and the workers' jobs.
void aiassignmines(aiplayer&, gamestate&) {}
void aiworkerorders(aiplayer&, gamestate&, unitgroup&, int32_t) {}
