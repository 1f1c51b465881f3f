// The saver folder with the two option files as a fresh installation has
// them: saver\optn.sav (show moves 1, start knowledge 'b', music 1, sound
// effects 1, battles animated 2) and saver\godlg.sav (difficulty 3, skill
// 3, one human, four computers). Nothing else creates the folder.
#include "../forge.h"

namespace forge {

FORGE_STEP(shell_saver) {
    bytes optn;
    putbytes(optn, "optnsave");
    for (int v : {1, int('b'), 1, 1, 2}) put8(optn, uint32_t(v));
    out.write("saver\\optn.sav", optn);
    bytes go;
    for (int v : {3, 3, 1, 4}) put8(go, uint32_t(v));
    out.write("saver\\godlg.sav", go);
}

}  // namespace forge
