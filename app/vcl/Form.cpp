#include "app/vcl/Form.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QFile>
#include <QMetaProperty>
#include <QUiLoader>
#include <QVariant>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/vcl/Align.h"
#include "app/vcl/Button.h"
#include "app/vcl/FixedFrame.h"
#include "app/vcl/Image.h"
#include "app/vcl/Memo.h"
#include "app/vcl/Panel.h"
#include "app/vcl/SkinData.h"
#include "app/vcl/StoredDescription.h"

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
  // The window's own class and the layer's controls are known before the
  // loader writes anything; Qt's classes are checked on what it made. The
  // description names classes without their namespace.
  const auto KnownClass = [this](const QString& Class) -> const QMetaObject* {
    for (const QMetaObject* Known :
         {metaObject(), &TMemo::staticMetaObject, &TButton::staticMetaObject,
          &TPanel::staticMetaObject, &TImage::staticMetaObject,
          &TSkinData::staticMetaObject}) {
      const QString Name = QString::fromLatin1(Known->className());
      if (Class == Name.mid(Name.lastIndexOf(QLatin1Char(':')) + 1))
        return Known;
    }
    return nullptr;
  };
  try {
    for (const TStoredSetting& Setting : Description.Settings)
      if (const QMetaObject* Class = KnownClass(Setting.Class))
        CheckSetting(*Class, Setting);
  } catch (const std::runtime_error& Error) {
    throw std::runtime_error(Faulty + Error.what());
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
    for (const TStoredSetting& Setting : Description.Settings)
      CheckSetting(*ComponentNamed(*this, Setting.Component).metaObject(),
                   Setting);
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
