#pragma once

class Wnd;

// The Create Movie command: the Create Movie dialog over the opener (the main frame when
// none), the movie written frame by frame with the design stepped by exactly one frame time
// per frame, then the finished-movie dialog or the error message.
void RunCreateMovie(Wnd* mainFrame, Wnd* opener);

