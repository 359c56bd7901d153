#pragma once

class CreateMovie;
class Scene;
class Wnd;

// The Create Movie command: the Create Movie dialog over the opener (the main frame when
// none), the movie written frame by frame with the design stepped by exactly one frame time
// per frame, then the finished-movie dialog or the error message.
void RunCreateMovie(Wnd* mainFrame, Wnd* opener);


// The frames of a begun movie (begun: what Begin answered): each rendered and written, the
// simulation clock and frame counter advanced by one frame time after it, the walkthrough on
// around them; then the finished-movie dialog, nothing when the user cancelled, else 10292.
void RecordMovie(Wnd* mainFrame, CreateMovie& writer, bool begun, Scene* scene);
