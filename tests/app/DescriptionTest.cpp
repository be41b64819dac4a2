// The window's stored description read strictly: a description spoilt in
// one place (a misspelt handler, signal, property or value, a component
// renamed or of another class) must stop the window from being built, with
// a message that names the place, rather than give a window that looks
// right and has, say, a dead button.
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <stdexcept>

#include "app/Unit1.h"

namespace {

QByteArray StoredDescription() {
  QFile File(QStringLiteral(":/TFORM1"));
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

}  // namespace

class TDescriptionTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The description as stored builds the window, and quietly: the loader
  // has nothing to warn about.
  void storedDescriptionReadsWithoutAWord() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    TForm1 Form;
    Form.ReadDescription(QStringLiteral("TFORM1"), StoredDescription());
    QVERIFY(Form.Button1 && Form.Memo1 && Form.Memo2 && Form.Image1);
    Form.Memo2->setPlainText(QStringLiteral("中国"));
    Form.Button1->click();
    QCOMPARE(Form.Memo1->toPlainText(), QStringLiteral("zhong guo"));
  }

  void spoiltDescriptionIsRefused_data() {
    QTest::addColumn<QString>("Stored");  // first occurrence is replaced
    QTest::addColumn<QString>("Spoilt");  // by this
    QTest::addColumn<QString>("Named");   // the error names this
    QTest::newRow("misspelt handler")
        << "<slot>Button1Click("
        << "<slot>Button1Clik("
        << R"x("Form1" has no slot "Button1Clik(Vcl::TObject*)")x";
    QTest::newRow("misspelt signal")
        << "<signal>OnClick("
        << "<signal>OnClik("
        << R"x("Button1" has no signal "OnClik(Vcl::TObject*)")x";
    QTest::newRow("handler of other arguments")
        << "<slot>Image1Click(Vcl::TObject*)"
        << "<slot>setWindowTitle(QString)"
        << R"x(cannot connect "Image1"'s "OnClick(Vcl::TObject*)")x";
    QTest::newRow("connection from a component that is not there")
        << "<sender>Image1"
        << "<sender>Image2"
        << R"x(no component "Image2")x";
    QTest::newRow("field without its component")
        << R"x(name="Memo1")x"
        << R"x(name="Memo3")x"
        << "no component Memo1 of class Vcl::TMemo*";
    QTest::newRow("component of another class")
        << R"x(class="TImage" name="Image1")x"
        << R"x(class="QWidget" name="Image1")x"
        << R"x("Image1" of class QWidget)x";
    QTest::newRow("control class unknown")
        << R"x(class="TMemo" name="Memo2")x"
        << R"x(class="TMemmo" name="Memo2")x"
        << "no control class for TMemmo Memo2";
    QTest::newRow("misspelt property")
        << R"x(name="ScrollBars")x"
        << R"x(name="ScrolBars")x"
        << R"x("Memo2" of class Vcl::TMemo has no property "ScrolBars")x";
    QTest::newRow("unknown enumeration key")
        << "<enum>ssBoth<"
        << "<enum>ssBoht<"
        << R"x("Memo2"'s property "ScrollBars" has no value "ssBoht")x";
    QTest::newRow("unknown key in a set")
        << "biSystemMenu|biMinimize"
        << "biSystemMenu|biMinimise"
        << R"x("Form1"'s property "BorderIcons" has no value)x";
    QTest::newRow("not XML") << "</ui>"
                             << "</uii>"
                             << "cannot be read: line";
  }

  void spoiltDescriptionIsRefused() {
    QFETCH(QString, Stored);
    QFETCH(QString, Spoilt);
    QFETCH(QString, Named);
    QByteArray Description = StoredDescription();
    const qsizetype At = Description.indexOf(Stored.toUtf8());
    QVERIFY2(At >= 0, qPrintable(Stored));
    Description.replace(At, Stored.toUtf8().size(), Spoilt.toUtf8());

    TForm1 Form;
    QString Error;
    try {
      Form.ReadDescription(QStringLiteral("TFORM1"), Description);
    } catch (const std::runtime_error& Refusal) {
      Error = QString::fromUtf8(Refusal.what());
    }
    QVERIFY2(Error.startsWith("window description TFORM1 "), qPrintable(Error));
    QVERIFY2(Error.contains(Named), qPrintable(Error));
  }
};

QTEST_MAIN(TDescriptionTest)
#include "DescriptionTest.moc"
