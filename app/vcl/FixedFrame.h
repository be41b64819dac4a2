// Tells the window manager that a window of fixed size can be neither
// resized nor maximised. Qt says so through the size hints (minimum equal to
// maximum), but on X11 it also writes Motif hints that grant the resize
// function and the resize handles to every framed window, and some window
// managers draw their frame from those.
#pragma once

class QWidget;

namespace Vcl {

// Takes the resize and maximise functions, the resize handles and the
// maximise button out of the Motif hints of Window's native window; call it
// once the native window exists, before it is shown, and again after its
// window flags change (Qt rewrites the hints then). Does nothing where the
// display is not X11.
void DeclareFixedFrame(QWidget& Window);

}  // namespace Vcl
