#include "vcl/Form.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QUiLoader>
#include <QVariant>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/Align.h"
#include "vcl/Button.h"
#include "vcl/FixedFrame.h"
#include "vcl/Image.h"
#include "vcl/Memo.h"
#include "vcl/Panel.h"
#include "vcl/SkinData.h"

namespace Vcl {
namespace {

// Reads a description into an existing window: its top-level widget is the
// window itself, TMemo, TButton, TPanel, TImage and TSkinData are this
// layer's classes, and any other class is Qt's. A class that neither knows
// is noted in Unknown: the loader would quietly put the base class the
// description names in its place.
class TFormReader : public QUiLoader {
 public:
  explicit TFormReader(TForm& Form) : QUiLoader(&Form), FForm(Form) {
    setTranslationEnabled(false);
  }

  QStringList Unknown;

  QWidget* createWidget(const QString& ClassName, QWidget* Parent,
                        const QString& Name) override {
    QWidget* Created = nullptr;
    if (!Parent && !FFormTaken) {
      FFormTaken = true;
      Created = &FForm;
    } else if (ClassName == QLatin1String("TMemo")) {
      Created = new TMemo(Parent);
    } else if (ClassName == QLatin1String("TButton")) {
      Created = new TButton(Parent);
    } else if (ClassName == QLatin1String("TPanel")) {
      Created = new TPanel(Parent);
    } else if (ClassName == QLatin1String("TImage")) {
      Created = new TImage(Parent);
    } else if (ClassName == QLatin1String("TSkinData")) {
      Created = new TSkinData(Parent);
    } else {
      Created = QUiLoader::createWidget(ClassName, Parent, Name);
      if (!Created) Unknown.append(ClassName + QLatin1Char(' ') + Name);
      return Created;
    }
    Created->setObjectName(Name);
    return Created;
  }

 private:
  TForm& FForm;
  bool FFormTaken = false;
};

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

// What the window reads from a description beyond what QUiLoader does with
// it. QUiLoader answers a misspelt signal, slot, property or enumeration key
// with a warning on the terminal and goes on, so the connections are taken
// out of its copy and made here, and the settings are listed to be checked.
struct TStoredDescription {
  QByteArray ForLoader;
  std::vector<TStoredConnection> Connections;
  std::vector<TStoredSetting> Settings;
};

TStoredDescription ParseDescription(const QByteArray& Stored) {
  TStoredDescription Result;
  QXmlStreamReader Reader(Stored);
  QXmlStreamWriter Writer(&Result.ForLoader);
  QStringList Path;     // the open elements, outermost first
  QStringList Widgets;  // the names of the open <widget> elements
  auto Parent = [&Path](qsizetype Up) {
    return Path.size() > Up ? Path[Path.size() - 1 - Up] : QString();
  };
  while (!Reader.atEnd()) {
    Reader.readNext();
    const bool InConnections = Path.contains(QLatin1String("connections"));
    if (Reader.isStartElement()) {
      const QString Element = Reader.name().toString();
      const QString Name = Reader.attributes().value("name").toString();
      if (Element == QLatin1String("widget")) Widgets.append(Name);
      if (Element == QLatin1String("connection") && InConnections)
        Result.Connections.emplace_back();
      if (Element == QLatin1String("property") &&
          Parent(0) == QLatin1String("widget"))
        Result.Settings.push_back({Widgets.back(), Name, QString()});
      Path.append(Element);
    } else if (Reader.isCharacters() && InConnections &&
               Parent(1) == QLatin1String("connection")) {
      TStoredConnection& Connection = Result.Connections.back();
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
      Result.Settings.back().Keys += Reader.text().toString().trimmed();
    }
    if (!InConnections && !Path.contains(QLatin1String("connections")))
      Writer.writeCurrentToken(Reader);
    if (Reader.isEndElement()) {
      if (Path.back() == QLatin1String("widget")) Widgets.removeLast();
      Path.removeLast();
    }
  }
  if (Reader.hasError())
    throw std::runtime_error("line " + std::to_string(Reader.lineNumber()) +
                             ": " + Reader.errorString().toStdString());
  return Result;
}

std::string Quoted(const QString& Text) {
  return '"' + Text.toStdString() + '"';
}

// The component of the window named Name, the window included.
QObject& ComponentNamed(TForm& Form, const QString& Name) {
  if (Form.objectName() == Name) return Form;
  if (QObject* Found = Form.findChild<QObject*>(Name)) return *Found;
  throw std::runtime_error("it names no component " + Quoted(Name));
}

// Every stored property exists on its component and every enumeration or set
// value is made of the property's own keys.
void CheckSettings(TForm& Form, const std::vector<TStoredSetting>& Settings) {
  for (const TStoredSetting& Setting : Settings) {
    const QObject& Component = ComponentNamed(Form, Setting.Component);
    const QMetaObject& Class = *Component.metaObject();
    const int Index = Class.indexOfProperty(Setting.Property.toLatin1());
    if (Index < 0)
      throw std::runtime_error(Quoted(Setting.Component) + " of class " +
                               Class.className() + " has no property " +
                               Quoted(Setting.Property));
    const QMetaProperty Property = Class.property(Index);
    if (Setting.Keys.isEmpty() || !Property.isEnumType()) continue;
    bool Known = false;
    const QByteArray Keys = Setting.Keys.toLatin1();
    if (Property.isFlagType())
      Property.enumerator().keysToValue(Keys, &Known);
    else
      Property.enumerator().keyToValue(Keys, &Known);
    if (!Known)
      throw std::runtime_error(Quoted(Setting.Component) + "'s property " +
                               Quoted(Setting.Property) + " has no value " +
                               Quoted(Setting.Keys));
  }
}

// Connects each stored signal to its handler, typed by their signatures, as
// the description's editor meant them.
void MakeConnections(TForm& Form,
                     const std::vector<TStoredConnection>& Connections) {
  for (const TStoredConnection& Stored : Connections) {
    QObject& Sender = ComponentNamed(Form, Stored.Sender);
    QObject& Receiver = ComponentNamed(Form, Stored.Receiver);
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
    const QMetaMethod Slot = Receiver.metaObject()->method(SlotIndex);
    if (SlotIndex < 0 || (Slot.methodType() != QMetaMethod::Slot &&
                          Slot.methodType() != QMetaMethod::Signal))
      throw std::runtime_error(Quoted(Stored.Receiver) + " has no slot " +
                               Quoted(Stored.Slot));
    if (!QMetaObject::checkConnectArgs(SignalName, SlotName) ||
        !QObject::connect(&Sender, Sender.metaObject()->method(SignalIndex),
                          &Receiver, Slot))
      throw std::runtime_error("cannot connect " + Quoted(Stored.Sender) +
                               "'s " + Quoted(Stored.Signal) + " to " +
                               Quoted(Stored.Receiver) + "'s " +
                               Quoted(Stored.Slot));
  }
}

}  // namespace

TForm::TForm(QWidget* Owner) : QWidget(Owner, Qt::Window) { ApplyFrame(); }

void TForm::ReadDescription(const QString& Name) {
  QFile Description(QStringLiteral(":/") + Name);
  if (!Description.open(QIODevice::ReadOnly))
    throw std::runtime_error("no stored window description " +
                             Name.toStdString());
  ReadDescription(Name, Description.readAll());
}

void TForm::ReadDescription(const QString& Name, const QByteArray& Stored) {
  const std::string Faulty =
      "window description " + Name.toStdString() + " does not fit the window: ";
  TStoredDescription Description;
  try {
    Description = ParseDescription(Stored);
  } catch (const std::runtime_error& Error) {
    throw std::runtime_error("window description " + Name.toStdString() +
                             " cannot be read: " + Error.what());
  }
  QBuffer ForLoader(&Description.ForLoader);
  ForLoader.open(QIODevice::ReadOnly);
  TFormReader Reader(*this);
  if (Reader.load(&ForLoader) != this)
    throw std::runtime_error(
        "window description " + Name.toStdString() +
        " cannot be read: " + Reader.errorString().toStdString());
  if (!Reader.Unknown.isEmpty())
    throw std::runtime_error(Faulty + "no control class for " +
                             Reader.Unknown.join(", ").toStdString());
  try {
    CheckSettings(*this, Description.Settings);
    MakeConnections(*this, Description.Connections);
    BindFields();
  } catch (const std::runtime_error& Error) {
    throw std::runtime_error(Faulty + Error.what());
  }
  for (TSkinData* Skin : findChildren<TSkinData*>()) Skin->Loaded();
  AlignControlTree(*this);
}

// The fields a window class declares as properties of its own (beyond those
// of TForm) receive the components of the same name.
void TForm::BindFields() {
  const QMetaObject* Class = metaObject();
  for (int I = TForm::staticMetaObject.propertyCount();
       I < Class->propertyCount(); ++I) {
    const QMetaProperty Field = Class->property(I);
    QObject* Component = findChild<QObject*>(QString::fromLatin1(Field.name()));
    if (!Component || !Field.write(this, QVariant::fromValue(Component)))
      throw std::runtime_error(std::string("it has no component ") +
                               Field.name() + " of class " + Field.typeName());
  }
}

void TForm::SetClientWidth(int Value) { SetClientSize(QSize(Value, height())); }

void TForm::SetClientHeight(int Value) { SetClientSize(QSize(width(), Value)); }

// A window of fixed size keeps minimum and maximum at its size.
void TForm::SetClientSize(const QSize& Value) {
  if (FBorderStyle == bsSizeable)
    resize(Value);
  else
    setFixedSize(Value);
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  FBorderStyle = Value;
  ApplyFrame();
}

void TForm::SetBorderIcons(TBorderIcons Value) {
  FBorderIcons = Value;
  ApplyFrame();
}

void TForm::SetFontHeight(int Value) {
  QFont Font = font();
  Font.setPixelSize(std::abs(Value));
  setFont(Font);
}

// Frame and caption buttons follow BorderStyle and BorderIcons. A window of
// fixed size gets no maximise button whatever BorderIcons says.
void TForm::ApplyFrame() {
  Qt::WindowFlags Flags = Qt::Window;
  if (FBorderStyle == bsNone) {
    Flags |= Qt::FramelessWindowHint;
  } else {
    Flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (FBorderIcons.testFlag(biSystemMenu))
      Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (FBorderIcons.testFlag(biMinimize))
      Flags |= Qt::WindowMinimizeButtonHint;
    if (FBorderIcons.testFlag(biMaximize) && FBorderStyle == bsSizeable)
      Flags |= Qt::WindowMaximizeButtonHint;
  }
  if (windowFlags() != Flags) setWindowFlags(Flags);
  if (FBorderStyle == bsSizeable) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(size());
  }
}

void TForm::setVisible(bool Visible) {
  if (Visible && FBorderStyle != bsSizeable) {
    winId();  // the native window, which carries the hints
    DeclareFixedFrame(*this);
  }
  QWidget::setVisible(Visible);
}

void TForm::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  AlignControls(*this);
}

void TForm::closeEvent(QCloseEvent* Event) {
  QWidget::closeEvent(Event);
  if (Event->isAccepted()) Q_EMIT Closed();
}

}  // namespace Vcl
