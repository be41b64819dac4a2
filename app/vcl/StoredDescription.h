// The parts of a stored window description that QUiLoader reads loosely:
// it answers a misspelt signal, slot, property or enumeration key with a
// warning on the terminal and goes on, which gives a window that looks right
// and has, say, a button that does nothing. The window takes the connections
// out of the loader's copy and makes them here, and checks every setting.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QObject;

namespace Vcl {

// A connection the description asks for, every part by name.
struct TStoredConnection {
  QString Sender, Signal, Receiver, Slot;
};

// A property the description sets on the component named Component. Keys
// holds the value of an enumeration or set ("biSystemMenu|biMinimize") and
// is empty for other kinds of value.
struct TStoredSetting {
  QString Component, Property, Keys;
};

struct TStoredDescription {
  QByteArray ForLoader;  // the description without its connections
  std::vector<TStoredConnection> Connections;
  std::vector<TStoredSetting> Settings;
};

// Splits a description. Throws std::runtime_error when it is no well-formed
// XML, naming the line.
TStoredDescription ParseDescription(const QByteArray& Stored);

// Throws std::runtime_error, naming the place, unless every stored property
// exists on its component and every enumeration or set value is made of the
// property's own keys. Form is the window the description was loaded into.
void CheckSettings(QObject& Form, const std::vector<TStoredSetting>& Settings);

// Connects each stored signal to its slot, typed by their signatures; throws
// std::runtime_error, naming the place, for one it cannot make.
void MakeConnections(QObject& Form,
                     const std::vector<TStoredConnection>& Connections);

}  // namespace Vcl
