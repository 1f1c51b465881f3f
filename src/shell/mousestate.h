// The record moved to the platform layer, beside the mouse it snaps.
#pragma once
#include "platform/mousestate.h"
