// The window layer draws and keeps its books on fast paths where they apply (glyph rows by
// table, small stretches by cached maps, windows to paint from a list, a step's dirty boxes
// merged into bands). Each fast path has a plain one beside it that does the same work the
// straightforward way and gives the same pixels; turning the plain paths on makes every fast
// path step aside, so that tests can hold the two against each other and benchmarks can
// compare their costs in one run.
#pragma once

void UsePlainPaths(bool on);
bool PlainPaths();
