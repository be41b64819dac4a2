#include "app/vcl/FixedFrame.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(MIVORA_X11)
#include <xcb/xcb.h>
#endif

namespace Vcl {

#if defined(MIVORA_X11)
namespace {

// The Motif window-manager hints: five 32-bit values, of which the first
// says which of the next two count.
enum : std::uint32_t {
  HintsFunctions = 1,
  HintsDecorations = 2,
};
enum : std::uint32_t {
  FunctionAll = 1,  // when set, the other bits name what is taken away
  FunctionResize = 2,
  FunctionMaximize = 16,
};
enum : std::uint32_t {
  DecorationAll = 1,  // likewise
  DecorationResizeHandles = 4,
  DecorationMaximize = 64,
};
using TMotifHints = std::array<std::uint32_t, 5>;

struct TFreeReply {
  void operator()(void* Reply) const { std::free(Reply); }
};

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, TFreeReply> Reply(
      xcb_intern_atom_reply(
          Connection,
          xcb_intern_atom(Connection, 0,
                          static_cast<std::uint16_t>(std::strlen(Name)), Name),
          nullptr));
  return Reply ? Reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The hints as Qt wrote them; none at all reads as "everything".
TMotifHints ReadHints(xcb_connection_t* Connection, xcb_window_t Window,
                      xcb_atom_t Name) {
  TMotifHints Hints{};
  const std::unique_ptr<xcb_get_property_reply_t, TFreeReply> Reply(
      xcb_get_property_reply(
          Connection,
          xcb_get_property(Connection, 0, Window, Name, Name, 0, Hints.size()),
          nullptr));
  if (Reply && Reply->format == 32 &&
      xcb_get_property_value_length(Reply.get()) ==
          static_cast<int>(sizeof Hints))
    std::memcpy(Hints.data(), xcb_get_property_value(Reply.get()),
                sizeof Hints);
  return Hints;
}

// Takes Taken out of a set of Motif bits that counts when Counts is among
// the flags; an uncounted set grants everything.
void TakeAway(TMotifHints& Hints, std::size_t Field, std::uint32_t Counts,
              std::uint32_t All, std::uint32_t Taken) {
  if (!(Hints[0] & Counts)) {
    Hints[0] |= Counts;
    Hints[Field] = All;
  }
  if (Hints[Field] & All)
    Hints[Field] |= Taken;  // all but these
  else
    Hints[Field] &= ~Taken;
}

}  // namespace

void DeclareFixedFrame(QWidget& Window) {
  // Other platforms may answer as X11 too (offscreen does, with no
  // connection), so the platform's name decides.
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb") ||
      !Window.windowHandle())
    return;
  auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* Connection = X11 ? X11->connection() : nullptr;
  if (!Connection) return;
  const auto Id = static_cast<xcb_window_t>(Window.winId());
  const xcb_atom_t Name = Atom(Connection, "_MOTIF_WM_HINTS");
  if (Name == XCB_ATOM_NONE) return;
  TMotifHints Hints = ReadHints(Connection, Id, Name);
  TakeAway(Hints, 1, HintsFunctions, FunctionAll,
           FunctionResize | FunctionMaximize);
  TakeAway(Hints, 2, HintsDecorations, DecorationAll,
           DecorationResizeHandles | DecorationMaximize);
  xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, Id, Name, Name, 32,
                      Hints.size(), Hints.data());
  xcb_flush(Connection);
}

#else

void DeclareFixedFrame(QWidget&) {}

#endif

}  // namespace Vcl
