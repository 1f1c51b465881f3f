// Magic's hooks into the turn rules below it, set once at start-up.
#pragma once

void installmagicseams();
