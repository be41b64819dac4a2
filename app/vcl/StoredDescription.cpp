/*
 * Splits a stored window description in one pass of a stream reader: every token outside
 * <connections> is copied to ForLoader, while the connections and each widget property are
 * collected on the side. Path holds the open elements, and Widgets and Classes the enclosing
 * widgets, so a property belongs to its innermost widget. CheckSetting and MakeConnections then
 * test the collected parts against meta-objects. Each failure is a std::runtime_error whose
 * message quotes the names at fault.
 */
#include "app/vcl/StoredDescription.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <stdexcept>
#include <string>

namespace Vcl {
namespace {

std::string Quoted(const QString& Text) {
  return '"' + Text.toStdString() + '"';
}

}  // namespace

QObject& ComponentNamed(QObject& Form, const QString& Name) {
  // Form itself is matched before its children; a child search finds the first object of that
  // name.
  if (Form.objectName() == Name) return Form;
  if (QObject* Found = Form.findChild<QObject*>(Name)) return *Found;
  throw std::runtime_error("it names no component " + Quoted(Name));
}

TStoredDescription ParseDescription(const QByteArray& Stored) {
  TStoredDescription Result;
  QXmlStreamReader Reader(Stored);
  QXmlStreamWriter Writer(&Result.ForLoader);
  QStringList Path;     // the open elements, outermost first
  QStringList Widgets;  // the names of the open <widget> elements
  QStringList Classes;  // and their classes
  // Parent(0) is the innermost open element, Parent(1) the one around it; an empty string when
  // fewer are open.
  auto Parent = [&Path](qsizetype Up) {
    return Path.size() > Up ? Path[Path.size() - 1 - Up] : QString();
  };
  while (!Reader.atEnd()) {
    Reader.readNext();
    // Taken before a start element is pushed and before an end element is popped, so it is false
    // on the <connections> start tag and true on its end tag.
    const bool InConnections = Path.contains(QLatin1String("connections"));
    if (Reader.isStartElement()) {
      const QString Element = Reader.name().toString();
      const QString Name = Reader.attributes().value("name").toString();
      if (Element == QLatin1String("widget")) {
        Widgets.append(Name);
        Classes.append(Reader.attributes().value("class").toString());
      }
      if (Element == QLatin1String("connection") && InConnections)
        Result.Connections.emplace_back();
      // Only a property directly inside a <widget> is a setting, and it belongs to the widget that
      // encloses it most closely.
      if (Element == QLatin1String("property") &&
          Parent(0) == QLatin1String("widget"))
        Result.Settings.push_back({Widgets.back(), Classes.back(), Name, {}});
      Path.append(Element);
    } else if (Reader.isCharacters() && InConnections &&
               Parent(1) == QLatin1String("connection")) {
      TStoredConnection& Connection = Result.Connections.back();
      // The reader may give one text in several pieces, so each piece is appended to its part.
      const QString Text = Reader.text().toString().trimmed();
      if (Parent(0) == QLatin1String("sender")) Connection.Sender += Text;
      if (Parent(0) == QLatin1String("signal")) Connection.Signal += Text;
      if (Parent(0) == QLatin1String("receiver")) Connection.Receiver += Text;
      if (Parent(0) == QLatin1String("slot")) Connection.Slot += Text;
    } else if (Reader.isCharacters() &&
               (Parent(0) == QLatin1String("enum") ||
                Parent(0) == QLatin1String("set")) &&
               Parent(1) == QLatin1String("property") &&
               Parent(2) == QLatin1String("widget")) {
      // An enumeration or set value, such as biSystemMenu|biMinimize, goes to the setting its
      // property element opened.
      Result.Settings.back().Keys += Reader.text().toString().trimmed();
    }
    // Together the two tests drop the <connections> start tag, everything inside it and its end
    // tag from the loader's copy.
    if (!InConnections && !Path.contains(QLatin1String("connections")))
      Writer.writeCurrentToken(Reader);
    if (Reader.isEndElement()) {
      if (Path.back() == QLatin1String("widget")) {
        Widgets.removeLast();
        Classes.removeLast();
      }
      Path.removeLast();
    }
  }
  // A malformed document also ends the loop, since the reader then reports that it is at its end.
  if (Reader.hasError())
    throw std::runtime_error("line " + std::to_string(Reader.lineNumber()) +
                             ": " + Reader.errorString().toStdString());
  return Result;
}

void CheckSetting(const QMetaObject& Class, const TStoredSetting& Setting) {
  // Inherited properties count too, since the lookup covers the base classes.
  const int Index = Class.indexOfProperty(Setting.Property.toLatin1());
  if (Index < 0)
    throw std::runtime_error(Quoted(Setting.Component) + " of class " +
                             Class.className() + " has no property " +
                             Quoted(Setting.Property));
  const QMetaProperty Property = Class.property(Index);
  // A value that is not an enumeration key, or a property that is no enumeration, needs only the
  // existence check above.
  if (Setting.Keys.isEmpty() || !Property.isEnumType()) return;
  bool Known = false;
  const QByteArray Keys = Setting.Keys.toLatin1();
  // A set is read as keys joined by '|', an enumeration as one key; Known turns false on any key
  // the enumerator lacks.
  if (Property.isFlagType())
    Property.enumerator().keysToValue(Keys, &Known);
  else
    Property.enumerator().keyToValue(Keys, &Known);
  if (!Known)
    throw std::runtime_error(Quoted(Setting.Component) + "'s property " +
                             Quoted(Setting.Property) + " has no value " +
                             Quoted(Setting.Keys));
}

void MakeConnections(QObject& Form,
                     const std::vector<TStoredConnection>& Connections) {
  for (const TStoredConnection& Stored : Connections) {
    QObject& Sender = ComponentNamed(Form, Stored.Sender);
    QObject& Receiver = ComponentNamed(Form, Stored.Receiver);
    // Normalising makes spacing and const forms match the signatures that the meta-object holds.
    const QByteArray SignalName =
        QMetaObject::normalizedSignature(Stored.Signal.toLatin1());
    const QByteArray SlotName =
        QMetaObject::normalizedSignature(Stored.Slot.toLatin1());
    const int SignalIndex = Sender.metaObject()->indexOfSignal(SignalName);
    if (SignalIndex < 0)
      throw std::runtime_error(Quoted(Stored.Sender) + " has no signal " +
                               Quoted(Stored.Signal));
    // A signal may be connected to a slot or to another signal.
    const int SlotIndex = Receiver.metaObject()->indexOfMethod(SlotName);
    // With an index of -1 the method is invalid; the next test catches that before it is used.
    const QMetaMethod Slot = Receiver.metaObject()->method(SlotIndex);
    if (SlotIndex < 0 || (Slot.methodType() != QMetaMethod::Slot &&
                          Slot.methodType() != QMetaMethod::Signal))
      throw std::runtime_error(Quoted(Stored.Receiver) + " has no slot " +
                               Quoted(Stored.Slot));
    // The receiver's parameters must match the first ones of the signal. Connections made before a
    // failing one stay in place.
    if (!QMetaObject::checkConnectArgs(SignalName, SlotName) ||
        !QObject::connect(&Sender, Sender.metaObject()->method(SignalIndex),
                          &Receiver, Slot))
      throw std::runtime_error("cannot connect " + Quoted(Stored.Sender) +
                               "'s " + Quoted(Stored.Signal) + " to " +
                               Quoted(Stored.Receiver) + "'s " +
                               Quoted(Stored.Slot));
  }
}

}  // namespace Vcl
