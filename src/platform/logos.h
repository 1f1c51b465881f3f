// The two logos start-up shows: the publisher's (dlgs\publogo.fin, faded in
// and out in its own palette) and the developer's (anim\logo.fin, 30
// pictures played forward and back at (200,140)). A key ends either early
// and is left waiting. A missing file skips its logo.
#pragma once

void playpublogo(const char* name = "dlgs\\publogo.fin");
void playdevlogo(const char* name = "anim\\logo.fin");
