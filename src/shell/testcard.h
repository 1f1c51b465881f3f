// The test card: the machine and the media layer on one screen, for trying a
// new build by hand and for the end-to-end tests. Reached with the word
// "testcard" on the command line.
//
//   (any key)  a run of the busy cursor
//   m          the media rows: map tiles and unit figures with their cell
//              animations, the two fonts, the palette in small
//   w          the warning box
//   q          the yes/no dialog
//   s          sound effects (a sweep from left to right)
//   Tab        the CD panel
//   b          a shown battle on a fixed seed, every kind of shot in it
//   e          the victory screen, then the defeat screen
//   Esc        leaves
#pragma once

[[noreturn]] void testcardmain(int argc, char** argv);
