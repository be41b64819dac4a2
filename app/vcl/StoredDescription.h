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
struct QMetaObject;

namespace Vcl {

// A connection the description asks for, every part by name.
struct TStoredConnection {
  QString Sender, Signal, Receiver, Slot;
};

// A property the description sets on the component named Component, of the
// class named Class. Keys
// holds the value of an enumeration or set ("biSystemMenu|biMinimize") and
// is empty for other kinds of value.
struct TStoredSetting {
  QString Component, Class, Property, Keys;
};

struct TStoredDescription {
  QByteArray ForLoader;  // the description without its connections
  std::vector<TStoredConnection> Connections;
  std::vector<TStoredSetting> Settings;
};

// Splits a description. Throws std::runtime_error when it is no well-formed
// XML, naming the line.
TStoredDescription ParseDescription(const QByteArray& Stored);

// The component of Form named Name, Form included; throws
// std::runtime_error when there is none.
QObject& ComponentNamed(QObject& Form, const QString& Name);

// Throws std::runtime_error, naming the place, unless Setting's property
// exists in Class and its enumeration or set value is made of the
// property's own keys. Run it before the loader for the classes that are
// known beforehand: the loader writes a key it cannot read as -1, which is
// no value of the enumeration.
void CheckSetting(const QMetaObject& Class, const TStoredSetting& Setting);

// Connects each stored signal to its slot, typed by their signatures; throws
// std::runtime_error, naming the place, for one it cannot make.
void MakeConnections(QObject& Form,
                     const std::vector<TStoredConnection>& Connections);

}  // namespace Vcl
